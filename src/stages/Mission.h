#pragma once

#include "stages/MissionTypes.h"

#include <string>

namespace plunge {

class CommonUI;

// One target of a stage: a score of the attempt that must reach `score`.
class Mission {
public:
    static constexpr int kDrawDefault = 0;
    static constexpr int kDrawSuccess = 1;
    static constexpr int kDrawFail = 2;

    MissionTypes mission = MissionTypes::Flip;
    int score = 0;  // the target
    int idx = 0;    // place in the stage's list, also its box
    int currentScore = 0;
    bool isClear = false;
    int drawType = kDrawDefault;

    // "FLIP", "ANGLE", "CENTER"; empty for any other value.
    std::string MissionTitle() const;
    void Initialize(int index);
    void SetResultScore(int result);
    void ResultMission(CommonUI& commonUI) const;
};

}  // namespace plunge
