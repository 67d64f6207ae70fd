/*
 * Runs an attempt on one stage, from preparation to verdict. ActivateStage clears the tallies,
 * predicts the power band and places the board; OnFlip then counts while the diver is in the air.
 * The accuracy and centre scores have to be set before OnSuccessEnterGoal, which shows the
 * reactions, judges the missions and publishes success or failure. The tallies stay in the stage
 * until the next activation, and the mission list's order decides which box each mission draws in.
 */
#include "stages/Stage.h"

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/ResourceManager.h"
#include "diver/DivingBoard.h"
#include "diver/GoalWaterSurface.h"
#include "diver/Player.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/World.h"
#include "stages/CommonUI.h"
#include "stages/EntryReactions.h"
#include "stages/Map.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace plunge {

void Stage::Inject(Resolver& resolver) {
    resolver.Get(_commonUI);
    resolver.Get(_inGameUI);
    resolver.Get(_gameManager);
    resolver.Get(_resourceManager);
    resolver.Get(_settings);
}

// Solves the arc for launch speed. The launch direction is (1, upForce) normalised to (c, s); d is
// the distance along the ground and h the drop. Putting t = d / (c * v) into the height equation
// gives v² = gravityY * d² / (-2 * (c² * h + c * s * d)). With upForce 1, h = 5, d = 5 and gravity
// -10, that is -250 / -10 = 25, so v = 5, and a jumpForce of 10 returns 0.5.
float Stage::EndPercent(const glm::vec3& start, const glm::vec3& endPos, float upForce, float jumpForce, float gravityY) {
    const float length = std::sqrt(upForce * upForce + 1.0f);
    const float c = 1.0f / length;
    const float s = upForce / length;
    const float d = glm::length(glm::vec3(endPos.x - start.x, 0.0f, endPos.z - start.z));
    const float h = start.y - endPos.y;
    const float denominator = -2.0f * (c * c * h + c * s * d);
    // Straight below (d = 0) needs no speed; a point the arc cannot reach needs full power.
    if (d == 0.0f) return 0.0f;
    if (denominator == 0.0f) return 1.0f;
    const float squared = gravityY * d * d / denominator;
    // Written as a negation so that NaN also ends here, as well as a negative square, which means
    // a target above the launch line.
    if (!(squared >= 0.0f)) return 1.0f;
    return std::clamp(std::sqrt(squared) / jumpForce, 0.0f, 1.0f);
}

float Stage::CalculateEndPercent(const glm::vec3& endPos, float gravityY) const {
    return EndPercent(standPoint->Position(), endPos, _settings->UpForce(), _settings->JumpForce(), gravityY);
}

void Stage::ResetTallies() {
    _flipCount = 0;
    _accuracy = 0;
    _center = 0;
    _isClearStage = false;
    // The index given here is also the box that ResultMission draws in.
    for (std::size_t i = 0; i < missions.size(); ++i) missions[i].Initialize(static_cast<int>(i));
}

void Stage::ActivateStage(DivingBoard& board) {
    ResetTallies();
    goal = GetGameObject().GetComponentInChildren<GoalWaterSurface>(true);
    // The band is predicted under this stage's own gravity, the one the attempt is flown in,
    // so the world gravity is set before the prediction rather than after it.
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld())) physics->SetGravity({0.0f, map->gravity, 0.0f});
    // The goal's own position gives the perfect power, and its two ring marks give the ends of the
    // band.
    _perfectPercent = CalculateEndPercent(goal->GetTransform().Position(), map->gravity);
    _minPercent = CalculateEndPercent(goal->MinRoundPos(), map->gravity);
    _maxPercent = CalculateEndPercent(goal->MaxRoundPos(), map->gravity);
    RecordPreparation();
    DivingBoard* previous = divingBoard;
    divingBoard = &board;
    const glm::vec3 position = _isChallenge ? kChallengeBoardPosition : boardPosition;
    board.Initialize(*boardParent, position);
    GetGameObject().SetActive(true);
    // The old board goes only once the new one is in place. Activating again with the same board
    // must keep it, hence the comparison.
    if (previous != nullptr && previous != &board) GetScene().Destroy(previous->GetGameObject());
}

void Stage::RecordPreparation() const {
    Trace& trace = GetWorld().GetTrace();
    if (!trace.Enabled()) return;
    trace.Record("stage", {{"key", key},
                           {"map", map->idx},
                           {"gravity", map->gravity},
                           {"min", _minPercent},
                           {"perfect", _perfectPercent},
                           {"max", _maxPercent}});
}

void Stage::DeActivateStage() { GetGameObject().SetActive(false); }

void Stage::OnFlip() {
    ++_flipCount;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Enabled()) trace.Record("flip", {{"count", _flipCount}});
    // Only the first Flip mission is redrawn during the flight; a second one would get its score
    // in JudgeMissions. Without a Flip mission no box changes, but the reaction is still sent.
    auto first = std::find_if(missions.begin(), missions.end(), [](const Mission& m) { return m.mission == MissionTypes::Flip; });
    if (first != missions.end()) _commonUI->DrawMissionBox(static_cast<int>(first - missions.begin()), _flipCount, Mission::kDrawDefault);
    _inGameUI->FlipReaction(_flipCount);
}

// One shared badge replaces the two separate ones when both scores are at least 9; 9 and 8 still
// give two.
void Stage::ShowEntryReactions() {
    if (_accuracy >= kAmazingScore && _center >= kAmazingScore) {
        _inGameUI->AmazingReaction();
        return;
    }
    _inGameUI->AccuracyReaction(_accuracy);
    _inGameUI->CenterReaction(_center);
}

void Stage::JudgeMissions() {
    Trace& trace = GetWorld().GetTrace();
    for (Mission& item : missions) {
        int result = 0;
        switch (item.mission) {
            case MissionTypes::Flip: result = _flipCount; break;
            case MissionTypes::Accuracy: result = _accuracy; break;
            case MissionTypes::Center: result = _center; break;
        }
        item.SetResultScore(result);
        if (!trace.Enabled()) continue;
        trace.Record("mission", {{"index", item.idx},
                                 {"type", ToString(item.mission)},
                                 {"score", item.currentScore},
                                 {"target", item.score},
                                 {"clear", item.isClear}});
    }
    // Starts as true and one missed target turns it false, so a stage without missions counts as
    // clear.
    _isClearStage = true;
    for (const Mission& item : missions) {
        if (!item.isClear) _isClearStage = false;
        item.ResultMission(*_commonUI);
    }
}

void Stage::OnSuccessEnterGoal() {
    // An attempt ends once: after a crash, a wrong-pose entry or a retry the judgement is void.
    if (_gameManager->SubGameState() != SubGameStates::InGame_Play) return;
    // Reactions and boxes are done before the new state is published, so its observers find the
    // judgement complete.
    ShowEntryReactions();
    JudgeMissions();
    if (!_isClearStage) {
        _gameManager->subGameStateSubject.OnNext(SubGameStates::InGame_Fail);
        return;
    }
    _gameManager->subGameStateSubject.OnNext(SubGameStates::InGame_Success);
    GameObject& particle = _resourceManager->SuccessParticle();
    // Without an active player the particle is still requested but is not moved.
    if (Player* player = _gameManager->ActivePlayer()) particle.GetTransform().SetPosition(player->DisplayTrasform().Position());
}

}  // namespace plunge
