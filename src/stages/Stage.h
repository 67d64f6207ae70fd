#pragma once

#include "diver/DiveStage.h"
#include "engine/scene/Resolver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Resolver.h"
#include "stages/Mission.h"

#include <glm/vec3.hpp>
#include <vector>

namespace plunge {

class CommonUI;
class DivingBoard;
class EntryReactions;
class GameManager;
class GameSettings;
class GoalWaterSurface;
class Map;
class ResourceManager;
class Transform;

// One playable stage: where the diver stands, where the board goes, the goal water and the
// missions. Predicts the launch-power band at each preparation, counts flips, and judges the
// missions once every body part is in the goal.
class Stage : public Component, public DiveStage {
public:
    static constexpr glm::vec3 kChallengeBoardPosition{-1.5f, 2.0f, 0.0f};
    static constexpr int kAmazingScore = 9;

    Map* map = nullptr;
    Transform* standPoint = nullptr;
    Transform* boardParent = nullptr;
    std::vector<Mission> missions;
    GoalWaterSurface* goal = nullptr;
    int key = 0;
    DivingBoard* divingBoard = nullptr;
    glm::vec3 boardPosition{-3.0f, 3.0f, 0.0f};

    void Inject(Resolver& resolver) override;

    int Flip() const { return _flipCount; }
    void SetFlip(int value) { _flipCount = value; }
    int Accuracy() const { return _accuracy; }
    void SetAccuracy(int value) override { _accuracy = value; }
    int Center() const { return _center; }
    void SetCenter(int value) override { _center = value; }
    float MinEnterPercent() const { return _minPercent; }
    float PerfectEnterPercent() const { return _perfectPercent; }
    float MaxEnterPercent() const { return _maxPercent; }
    bool IsChallenge() const override { return _isChallenge; }
    void SetIsChallenge(bool value) { _isChallenge = value; }

    void ActivateStage(DivingBoard& board);
    void DeActivateStage();
    void OnFlip();
    void OnSuccessEnterGoal() override;
    DivingBoard* Board() const override { return divingBoard; }
    GoalWaterSurface* Goal() const override { return goal; }

    // The fraction of JumpForce that lands a launch from the stand point on `endPos` under
    // vertical gravity `gravityY` (m/s², negative down), clamped to [0, 1].
    static float EndPercent(const glm::vec3& start, const glm::vec3& endPos, float upForce, float jumpForce, float gravityY);

private:
    float CalculateEndPercent(const glm::vec3& endPos, float gravityY) const;
    void ResetTallies();
    void ShowEntryReactions();
    void JudgeMissions();
    void RecordPreparation() const;

    CommonUI* _commonUI = nullptr;
    EntryReactions* _inGameUI = nullptr;
    GameManager* _gameManager = nullptr;
    ResourceManager* _resourceManager = nullptr;
    GameSettings* _settings = nullptr;
    bool _isChallenge = false;
    int _flipCount = 0;
    int _accuracy = 0;
    int _center = 0;
    bool _isClearStage = false;
    float _minPercent = 0.0f;
    float _maxPercent = 0.0f;
    float _perfectPercent = 0.0f;
};

}  // namespace plunge
