/*
 * Times the crouch and the first roll of an attempt from the diver's state changes, and passes the
 * attempt's outcome to the offer that decides on "Show me". Entering InGame starts a fresh record,
 * Update fills it, and the first success, fail or retry closes it into the last record.
 * LobbyOpened builds its hint from that last record, so an attempt has to end before the lobby
 * asks.
 */
#include "ui/screens/DiveCoach.h"

#include "core/GameManager.h"
#include "core/ReplayDirector.h"
#include "diver/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resolver.h"
#include "engine/world/World.h"
#include "stages/ClearingScripts.h"
#include "stages/Stage.h"
#include "ui/screens/ReleaseHint.h"

namespace plunge {

namespace {

constexpr double kFramesPerSecond = 60.0;

}  // namespace

void DiveCoach::Inject(Resolver& resolver) {
    resolver.Get(_gameManager);
    // Both may be null: ScriptOf then finds no script, and ShowMe plays nothing.
    _scripts = resolver.TryResolve<ClearingScripts>();
    _director = resolver.TryResolve<ReplayDirector>();
}

void DiveCoach::Initialize() {
    _gameManager->gameStateSubject.Subscribe([this](const GameStates& state) { OnGameStateChange(state); })
        .AddTo(GetGameObject());
    _gameManager->subGameStateSubject.Subscribe([this](const SubGameStates& state) { OnSubGameStateChange(state); })
        .AddTo(GetGameObject());
}

void DiveCoach::OnGameStateChange(GameStates state) {
    if (state != GameStates::InGame) return;
    _running = ReleaseTimes{};
    // Kept with the record, so the outcome counts for the stage the attempt began on.
    _running.stage = ActiveStage();
    _seen = PlayerStates::Idle;
    _attempting = true;
}

void DiveCoach::OnSubGameStateChange(SubGameStates state) {
    const bool success = state == SubGameStates::InGame_Success;
    const bool failed = state == SubGameStates::InGame_Fail || state == SubGameStates::InGame_Retry;
    // A crash's fail and a retry after it end one attempt.
    if (!_attempting || !(success || failed)) return;
    _attempting = false;
    _last = _running;
    _offer.AttemptEnded(_running.stage, success);
}

void DiveCoach::Update() {
    if (!_attempting) return;
    const Player* player = _gameManager->ActivePlayer();
    if (player == nullptr || player->PlayerState() == _seen) return;
    const PlayerStates state = player->PlayerState();
    // Scaled to 60ths of a second: a crouch seen at 2.0 s and a jump at 2.5 s give 150 - 120 = 30
    // frames.
    const double now = GetWorld().GetTime().Seconds() * kFramesPerSecond;
    if (state == PlayerStates::Crouch) _crouchFrom = now;
    if (state == PlayerStates::Jump && _seen == PlayerStates::Crouch) _running.crouch = now - _crouchFrom;
    if (state == PlayerStates::Roll) {
        if (++_running.rolls == 1) _rollFrom = now;
    }
    // Only the first roll is timed. After Roll, Dive, Roll the count is 2, so a later dive leaves
    // the first length as it was.
    if (state == PlayerStates::Dive && _seen == PlayerStates::Roll && _running.rolls == 1) _running.roll = now - _rollFrom;
    _seen = state;
}

DiveCoach::LobbyOffer DiveCoach::LobbyOpened() {
    const int stage = ActiveStage();
    const ClearingScript* script = ScriptOf(stage);
    LobbyOffer offer;
    offer.showMe = _offer.LobbyOpened(stage, script != nullptr && !InTutorial());
    // Times measured on another stage say nothing about this script's windows, so stepping to a
    // different stage drops the hint.
    if (offer.showMe && _last.stage == stage) offer.hint = ReleaseHint::For(*script, _last);
    return offer;
}

void DiveCoach::ShowMe() {
    const int stage = ActiveStage();
    if (ScriptOf(stage) == nullptr) return;
    // Recorded even without a director, because ClearingPower depends on it to mark the gauge.
    _offer.Asked(stage);
    if (_director != nullptr) _director->ShowClearingDive(stage);
}

std::optional<float> DiveCoach::ClearingPower() const {
    const int stage = ActiveStage();
    const ClearingScript* script = ScriptOf(stage);
    if (script == nullptr || !_offer.WasAsked(stage) || InTutorial()) return std::nullopt;
    return script->MiddlePower();
}

int DiveCoach::ActiveStage() const {
    const Stage* stage = _gameManager->ActiveStage();
    return stage != nullptr ? stage->key : -1;
}

const ClearingScript* DiveCoach::ScriptOf(int stage) const { return _scripts != nullptr ? _scripts->Find(stage) : nullptr; }

bool DiveCoach::InTutorial() const {
    return _tutorialStage && _gameManager->CurrentStage() == *_tutorialStage;
}

}  // namespace plunge
