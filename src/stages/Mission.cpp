/*
 * Holds one target's state through an attempt: Initialize resets it, SetResultScore compares the
 * result with the target, and ResultMission draws the outcome, so it must come last.
 */
#include "stages/Mission.h"

#include "stages/CommonUI.h"

namespace plunge {

std::string Mission::MissionTitle() const {
    switch (mission) {
        case MissionTypes::Flip: return "FLIP";
        case MissionTypes::Accuracy: return "ANGLE";
        case MissionTypes::Center: return "CENTER";
    }
    return "";
}

void Mission::Initialize(int index) {
    idx = index;
    currentScore = 0;
    drawType = kDrawDefault;
    isClear = false;
}

void Mission::SetResultScore(int result) {
    currentScore = result;
    // Reaching the target exactly is enough: 3 against 3 clears.
    isClear = result >= score;
    drawType = isClear ? kDrawSuccess : kDrawFail;
}

void Mission::ResultMission(CommonUI& commonUI) const { commonUI.DrawMissionBox(idx, currentScore, drawType); }

}  // namespace plunge
