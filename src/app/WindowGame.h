#pragma once

#include "app/AssetReload.h"
#include "app/DiveDirector.h"
#include "app/DiveShare.h"
#include "app/GameBackends.h"
#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "app/ScriptRecorder.h"
#include "app/SharedDiveOpening.h"
#include "app/WindowShare.h"
#include "app/WindowDrawing.h"
#include "engine/platform/sdl/SdlWindowEvents.h"
#include "engine/render/DrawFrame.h"
#include "engine/time/FrameClock.h"
#include "engine/time/FramePacer.h"
#include "engine/trace/Trace.h"
#include "engine/world/World.h"

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>

namespace plunge {

class SdlGlContext;

// One game in a window from its start until the player leaves or a reload reaches the lobby: a
// display frame at a time, the window's events, the logic frames of exactly 1/60 s that the real
// clock owes (FramePacer), drawing between the last two and the swap. The desktop's loop and the
// browser's main loop both step it.
class WindowGame {
public:
    using Compose = std::function<WindowDrawing(World&, GameSession&)>;
    enum class Status { Playing, Leave, Reload };

    struct Setup {
        const LaunchOptions& options;
        const GameSession::Inputs& inputs;
        std::ostream& err;
        SdlGlContext& context;
        AssetReload& reload;
        Compose compose = &WindowDrawing::Compose;
        // Each trace event as it happens; none: no trace.
        std::function<void(const TraceEvent&)> trace = {};
        // The platform's own backends in place of the window's (see PlatformBackends).
        PlatformBackends platform = {};
        // Whether Esc and closing the window leave (a page has nowhere to go).
        bool leaves = true;
        // Whether the loop waits for events while paused (a page's display frames pace it already).
        bool waitWhilePaused = true;
        // Where Share writes the last dive's GIF (the desktop's pictures folder); none: the
        // platform hands it out its own way (PlatformBackends::handsFiles), or no GIF is made.
        DiveShare::Folder sharesTo = {};
    };

    // Builds and starts the game; `clock` is read once now and once each Step.
    WindowGame(Setup setup, FrameClock& clock);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // One display frame; Playing until the player leaves or a reload is due at the lobby.
    Status Step();
    // Handles the window's waiting events now, between display frames: a page going to the
    // background gets no more frames, and pauses here.
    void PumpEvents() { _events->Pump(); }
    // The fingers heard so far as a script (--record), ended at the last frame played.
    void WriteRecording(const std::filesystem::path& path) const;
    // The logic frames played so far.
    long long Frames() const { return _frames; }
    GameBackends& Backends() { return _session->Backends(); }
    World& GetWorld() { return _world; }
    // The game: its last dive, its best dives.
    GameSession& Session() { return *_session; }

private:
    SdlWindowEvents::Handlers Handlers();
    // A line for the player: the error stream, the trace's log and the platform's notice.
    void Tell(std::string_view line);
    // The session's last dive, for the director.
    std::optional<Replay> LastDive() const;
    // The ghost of `stage`: the shared dive on its own stage, else the best one kept.
    std::optional<Replay> BestDive(int stage);
    // The result screen's Share: the last dive's link, and its GIF drawn over the next display frames.
    void Share();
    // Where the director finds the dives it shows, and what its Share does.
    DiveDirector::Dives Dives();

    const LaunchOptions& _options;
    std::ostream& _err;
    SdlGlContext& _context;
    AssetReload& _reload;
    FrameClock& _clock;
    bool _leaves;
    World _world;
    int _traceListener = 0;
    int _lobbyListener = 0;
    bool _lobby = false;  // the lobby opened since the last reload was asked for
    bool _leave = false;
    ScriptRecorder _recorder;
    std::optional<DiveDirector> _director;  // before the session, whose screens reach it
    std::optional<SharedDiveOpening> _opening;  // with LaunchOptions::diveLink
    std::optional<WindowShare> _share;          // after the session, whose backends it shares through
    std::function<void(std::string_view)> _notice;
    std::optional<int> _replayFinger;       // the finger that ended the replay, until it lifts
    bool _replayShown = false;              // the frames collected last were the replay's
    long long _frames = 0;  // logic frames played; what the window hears now reaches frame _frames + 1
    std::optional<GameSession> _session;
    std::optional<WindowDrawing> _drawing;
    std::optional<SdlWindowEvents> _events;
    FramePacer _pacer;
    DrawFrame _previous;
    DrawFrame _current;
    DrawFrame _shown;  // between the two, where the display's moment falls
    std::chrono::nanoseconds _last{0};
};

}  // namespace plunge
