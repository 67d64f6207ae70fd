/*
 * Replays a recorded attempt by booting a headless game with the recorded seed, stage and play
 * options, then queueing the recorded fingers frame by frame. The constructor runs the game until
 * the very next frame could take the press, so frame 0 of the replay is the first one Step plays.
 * What happens in the game comes back through the world's trace to the listener, from which the
 * outcome and the end of the replay are read.
 */
#include "app/ReplayWorld.h"

#include "app/ReplayError.h"
#include "core/GameManager.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace plunge {

namespace {

// A stream without a buffer discards what is written to it; being static, it outlives the games
// given a reference to it.
std::ostream& Silence() {
    // What a replay's game would say on standard error is not the player's business.
    static std::ostream silence(nullptr);
    return silence;
}

GameSession::Inputs QuietInputs(const GameSession::Inputs& inputs) {
    // No address: nothing is fetched or uploaded; ads never start, so none shows.
    return {DeploymentSettings{}, HouseAdMode::NeverInit, inputs.assets, inputs.clips};
}

LaunchOptions OptionsFor(const Replay& replay, const TrialDirectory& directory) {
    LaunchOptions options;
    options.headlessAsked = true;
    options.dataDir = directory.Path();
    options.seed = replay.seed;
    options.attemptSeed = replay.seed;
    options.tutorial = false;
    options.memoryStores = true;
    // A fresh start whose first lobby is the replay's stage, with the play options it was played with.
    options.memoryPrefs = {{"currentStage", replay.stage}, {"tapMode", replay.tapMode}, {"slowSpeed", replay.slowSpeed}};
    return options;
}

}  // namespace

ReplayWorld::ReplayWorld(const GameSession::Inputs& inputs, const Replay& replay)
    : _replay(replay), _inputs(QuietInputs(inputs)), _listener(replay.stage), _world(replay.seed) {
    // Checked before the game is built, so an unknown stage is reported as such instead of as a
    // lobby that never came.
    if (_inputs.assets.stages.data.Find(replay.stage) == nullptr) {
        throw ReplayError(ReplayError::Reason::Data, "a dive on stage " + std::to_string(replay.stage) +
                                                          ", which this catalogue does not hold");
    }
    const LaunchOptions options = OptionsFor(_replay, _directory);
    _world.GetScreen().SetSize(options.screenWidth, options.screenHeight);
    // The listener is attached before the session exists, so it also hears what the boot traces.
    _heard = _world.GetTrace().AddListener([this](const TraceEvent& event) { _listener.Hear(event); });
    _session.emplace(_world, options, _inputs, Silence(), GameBackends::Kind::Headless);
    // Readiness is tested before each frame is played, so the loop stops with the press's frame
    // still to come.
    for (long long frame = 0; !ReadyForPress(); ++frame) {
        if (frame >= kReadyFrames) {
            throw std::runtime_error("the lobby of stage " + std::to_string(replay.stage) + " never took the press");
        }
        _world.FrameTicks(World::kHeadlessFrameTicks);
    }
    // With the last finger at frame 30 the bound is 30 + 480 = 510; without fingers it is 480.
    _lastFrame = (_replay.fingers.empty() ? 0 : _replay.fingers.back().frame) + kTailFrames;
}

ReplayWorld::~ReplayWorld() {
    // The game goes first, so what its shutdown traces still reaches the listener.
    _session.reset();
    _world.GetTrace().RemoveListener(_heard);
}

bool ReplayWorld::ReadyForPress() {
    const GameManager& game = _world.GetContainer().Resolve<GameManager>();
    if (game.GameState() != GameStates::Lobby || !game.PreparedStart() || game.CurrentStage() != _replay.stage) return false;
    const glm::vec2 press = _replay.fingers.empty() ? glm::vec2(0.0f) : _replay.fingers.front().position;
    // A press landing on an interface element is not accepted as the start, so the wait goes on
    // until that spot is free.
    if (_world.Fingers().IsOverInterface(press)) return false;
    // The press's frame adds its scaled ticks to what the clock carries now.
    const Time& time = _world.GetTime();
    const auto frameTicks = static_cast<Ticks>(std::llround(World::kHeadlessFrameTicks * time.TimeScale()));
    // Compares the phase the clock will have after the press's frame, not the present one. If a
    // fixed step were 20 ticks and a frame 16, a phase of 8 now would match a recorded 4, since (8
    // + 16) % 20 = 4.
    return (time.FixedStepPhase() + frameTicks) % Time::kFixedDeltaTicks == _replay.fixedPhase;
}

void ReplayWorld::Feed(const ReplayFinger& finger) {
    FingerSource& fingers = _world.Fingers();
    switch (finger.kind) {
        case ReplayFinger::Down: fingers.QueueDown(finger.position, finger.index); break;
        case ReplayFinger::Move: fingers.QueueMove(finger.position, finger.index); break;
        case ReplayFinger::Up: fingers.QueueUp(finger.position, finger.index); break;
    }
}

// Fingers are queued before the frame runs, so that frame handles them. Several may share a frame,
// and they go in recorded order.
void ReplayWorld::Step() {
    while (_next < _replay.fingers.size() && _replay.fingers[_next].frame <= _frame) Feed(_replay.fingers[_next++]);
    _world.FrameTicks(World::kHeadlessFrameTicks);
    ++_frame;
    // Taken once, at the first verdict, so nothing traced later changes it.
    if (!_outcome && _listener.Verdict()) _outcome = _listener.Outcome();
}

// A verdict alone does not end the replay: the result must be showing too, unless the frame bound
// is reached first.
bool ReplayWorld::Finished() const { return (_listener.Verdict() && _listener.ResultShown()) || _frame >= _lastFrame; }

const std::optional<SolveOutcome>& ReplayWorld::Run() {
    while (!Finished()) Step();
    return _outcome;
}

}  // namespace plunge
