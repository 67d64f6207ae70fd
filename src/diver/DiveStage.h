#pragma once

namespace plunge {

class DivingBoard;
class GoalWaterSurface;

// The stage as the diver sees it: the board it leaves, the water it aims at, and the tallies its
// entry writes. The stage implements it; the diver never names the stage.
class DiveStage {
public:
    virtual ~DiveStage() = default;
    virtual DivingBoard* Board() const = 0;
    virtual GoalWaterSurface* Goal() const = 0;
    virtual bool IsChallenge() const = 0;
    virtual void SetAccuracy(int value) = 0;
    virtual void SetCenter(int value) = 0;
    // Once every body part is in the goal, at the diver's Success entry.
    virtual void OnSuccessEnterGoal() = 0;
};

}  // namespace plunge
