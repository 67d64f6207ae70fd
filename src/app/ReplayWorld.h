#pragma once

#include "app/GameSession.h"
#include "app/OutcomeListener.h"
#include "app/Replay.h"
#include "app/SolveTrial.h"
#include "app/TrialDirectory.h"
#include "engine/world/World.h"

#include <cstddef>
#include <optional>

namespace plunge {

// A recorded attempt played again in a world and game of its own: headless backends, the
// preferences and analytics log in memory, no address to reach (nothing is uploaded), ads that
// never start, a silent mixer, haptics that are only traced in its own trace, the tutorial off.
// The constructor plays a fresh start up to the replay's stage's lobby and waits there until a
// press would start the attempt with the fixed-step clock where the recording had it; each Step
// then plays one logic frame of 1/60 s, feeding the replay's fingers at their frames.
class ReplayWorld {
public:
    // Frames a fresh start may take to the stage's lobby, a mission guide included.
    static constexpr long long kReadyFrames = 60 * 30;
    // After the last finger: the longest flight, the verdict and the result's wait.
    static constexpr long long kTailFrames = 60 * 8;

    // `inputs` give the data files and sounds and must outlive the world; the replay is copied.
    // Throws ReplayError (Data) for a stage the catalogue does not hold, std::runtime_error when
    // the lobby never accepts the press.
    ReplayWorld(const GameSession::Inputs& inputs, const Replay& replay);
    ~ReplayWorld();
    ReplayWorld(const ReplayWorld&) = delete;
    ReplayWorld& operator=(const ReplayWorld&) = delete;

    // One logic frame: the fingers of frame Frame(), then the frame.
    void Step();
    // Steps until Finished; returns Outcome.
    const std::optional<SolveOutcome>& Run();

    // Frames played since the first press: 0 before the first Step.
    long long Frame() const { return _frame; }
    // The verdict came and the result panel is up, or the bound after the last finger passed.
    bool Finished() const;
    // The attempt's outcome once its verdict came; none before (or if it never came).
    const std::optional<SolveOutcome>& Outcome() const { return _outcome; }

    World& GetWorld() { return _world; }
    GameSession& Session() { return *_session; }
    const Replay& GetReplay() const { return _replay; }

private:
    bool ReadyForPress();
    void Feed(const ReplayFinger& finger);

    Replay _replay;
    TrialDirectory _directory;
    GameSession::Inputs _inputs;
    OutcomeListener _listener;
    std::optional<SolveOutcome> _outcome;
    World _world;
    int _heard = 0;
    std::optional<GameSession> _session;
    std::size_t _next = 0;  // the next finger to feed
    long long _frame = 0;
    long long _lastFrame = 0;
};

}  // namespace plunge
