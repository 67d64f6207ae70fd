#include "app/ReplayRecorder.h"

#include "app/AttemptReset.h"
#include "app/GameVersion.h"
#include "core/GameManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/World.h"
#include "stages/Stage.h"


namespace plunge {

ReplayRecorder::ReplayRecorder(World& world, std::uint64_t dataHash, const AttemptReset& reset)
    : _world(world), _dataHash(dataHash), _reset(reset) {
    _current.fingers.reserve(kFingersReserved);
    _lastDive.fingers.reserve(kFingersReserved);
    FingerSource& fingers = world.Fingers();
    _subscriptions[0] = fingers.onFingerDown.Subscribe([this](const Finger& f) { Hear(ReplayFinger::Down, f); });
    _subscriptions[1] = fingers.onFingerMove.Subscribe([this](const Finger& f) { Hear(ReplayFinger::Move, f); });
    _subscriptions[2] = fingers.onFingerUp.Subscribe([this](const Finger& f) { Hear(ReplayFinger::Up, f); });
}

ReplayRecorder::~ReplayRecorder() {
    for (Subscription& subscription : _subscriptions) subscription.Dispose();
}

void ReplayRecorder::Bind(GameManager& game, const PreferenceStore& prefs) {
    _game = &game;
    _prefs = &prefs;
    _subscriptions[3] = game.gameStateSubject.Subscribe([this](const GameStates& s) { OnGameState(static_cast<int>(s)); });
    _subscriptions[4] = game.subGameStateSubject.Subscribe([this](const SubGameStates& s) { OnSubState(static_cast<int>(s)); });
}

long long ReplayRecorder::PlayedFrames() const { return _world.GetTime().UnscaledTicks() / World::kHeadlessFrameTicks; }

void ReplayRecorder::Hear(ReplayFinger::Kind kind, const Finger& finger) {
    const long long frame = PlayedFrames();
    const ReplayFinger heard{static_cast<int>(frame - _pressFrame), kind, finger.screenPosition, finger.index};
    _lastHeard = heard;
    _lastHeardFrame = frame;
    if (_recording) _current.fingers.push_back(heard);
}

void ReplayRecorder::OnGameState(int state) {
    if (static_cast<GameStates>(state) != GameStates::InGame) {
        _recording = false;  // back in the lobby without a verdict
        return;
    }
    // Subscribed before the game's own handler, this heard the press that starts the attempt just now.
    const long long frame = PlayedFrames();
    _recording = _lastHeard && _lastHeard->kind == ReplayFinger::Down && _lastHeardFrame == frame;
    if (!_recording) return;
    _pressFrame = frame;
    _current.stage = _game->CurrentStage();
    _current.seed = _reset.Seed();
    _current.gameVersion = GameVersion();
    _current.dataHash = _dataHash;
    _current.tapMode = _prefs->GetBool("tapMode");
    _current.slowSpeed = _prefs->GetBool("slowSpeed");
    _current.fixedPhase = static_cast<int>(_world.GetTime().FixedStepPhase());
    _current.fingers.clear();
    ReplayFinger press = *_lastHeard;
    press.frame = 0;
    _current.fingers.push_back(press);
}

void ReplayRecorder::OnSubState(int state) {
    const auto sub = static_cast<SubGameStates>(state);
    if (!_recording) return;
    if (sub == SubGameStates::InGame_Retry) _recording = false;
    if (sub != SubGameStates::InGame_Success && sub != SubGameStates::InGame_Fail) return;
    _recording = false;
    _lastDive = _current;
    _hasLastDive = true;
    if (!_finished) return;
    DiveScore score;
    score.clear = sub == SubGameStates::InGame_Success;
    if (const Stage* stage = _game->ActiveStage()) {
        score.accuracy = stage->Accuracy();
        score.center = stage->Center();
    }
    _finished(_lastDive, score);
}

}  // namespace plunge
