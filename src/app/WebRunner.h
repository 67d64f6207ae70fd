#pragma once

#include "app/AssetReload.h"
#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "app/WindowGame.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/time/FrameClock.h"

#include <memory>
#include <optional>
#include <ostream>

namespace plunge {

// The game as a page: the window's game (WindowGame) on the page's canvas, stepped in the
// browser's display frames, with the data directory on IndexedDB (WebStorage), the phone's
// vibration as haptics, the page's hiding and showing as the application's pause and resume and,
// with `trace`, each trace line on the console.
class WebRunner {
public:
    // Checks what a window run checks and opens the canvas's WebGL 2 context; throws StartError
    // (or SettingsError, or std::runtime_error from SDL) naming what is wrong.
    WebRunner(const LaunchOptions& options, bool trace, std::ostream& err);

    // Builds the game and starts the display frames; returns at once. The runner must live on
    // (as long as the page).
    void Start();

private:
    // One display frame; false when the game cannot go on (the page says why).
    bool Frame();

    LaunchOptions _options;
    bool _trace;
    std::ostream& _err;
    std::optional<GameSession::Inputs> _inputs;
    std::unique_ptr<SdlGlContext> _context;
    std::optional<AssetReload> _reload;  // never asked: the page has no designer keys
    SteadyFrameClock _clock;
    std::unique_ptr<WindowGame> _game;
    bool _drawn = false;
};

}  // namespace plunge
