#pragma once

#include "app/AssetReload.h"
#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "app/TraceWriter.h"
#include "app/WindowGame.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/time/FrameClock.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace plunge {

// SDL made no window (no display, no GL ES 3.0): the caller plays headless instead.
class NoWindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The desktop game: a 540 x 960 resizable window, logic in frames of exactly 1/60 s paced by the
// real clock (FramePacer), drawing at the display's rate. Runs until Esc or the window closes.
// With --designer, reloaded data files rebuild the game at the next lobby, in the same window.
class WindowRunner {
public:
    using Compose = WindowGame::Compose;
    struct Options {
        // SDL's offscreen driver: for tests, no display needed.
        bool offscreen = false;
        Compose compose = &WindowDrawing::Compose;
    };

    // Checks what the headless run checks, then opens the window; throws StartError (or
    // SettingsError) before anything is written, NoWindowError when there is no window.
    WindowRunner(const LaunchOptions& options, std::ostream& err, Options window);

    // Plays until asked to leave; returns the exit status (0). `clock` is read once a display frame.
    int Run(FrameClock& clock);

private:
    // One game from its start until the player leaves or a reload reaches the lobby.
    WindowGame::Status Play(FrameClock& clock, AssetReload& reload, bool record);

    LaunchOptions _options;
    std::ostream& _err;
    Compose _compose;
    std::optional<GameSession::Inputs> _inputs;
    std::unique_ptr<TraceWriter> _writer;
    std::unique_ptr<SdlGlContext> _context;
};

}  // namespace plunge
