/*
 * Pins how a Mission turns a result into a verdict: SetResultScore stores the result, sets isClear
 * when it is at least the target held in score, and picks the matching draw type. The other tests
 * cover the title of each type and the return to an unjudged state through Initialize.
 */
#include "stages/Mission.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

struct JudgeCase {
    MissionTypes type;
    int target;
    int result;
    bool clear;
    int drawType;
};

class MissionJudgeTest : public testing::TestWithParam<JudgeCase> {};

TEST_P(MissionJudgeTest, ClearedWhenTheScoreReachesTheTarget) {
    Mission mission;
    mission.mission = GetParam().type;
    mission.score = GetParam().target;
    mission.SetResultScore(GetParam().result);
    EXPECT_EQ(mission.currentScore, GetParam().result);
    EXPECT_EQ(mission.isClear, GetParam().clear);
    EXPECT_EQ(mission.drawType, GetParam().drawType);
}

// Covers results below, equal to and above the target; a target of 0 is cleared by a result of 0.
INSTANTIATE_TEST_SUITE_P(Cases, MissionJudgeTest,
                         testing::Values(JudgeCase{MissionTypes::Flip, 2, 1, false, Mission::kDrawFail},
                                         JudgeCase{MissionTypes::Flip, 2, 2, true, Mission::kDrawSuccess},
                                         JudgeCase{MissionTypes::Flip, 3, 4, true, Mission::kDrawSuccess},
                                         JudgeCase{MissionTypes::Accuracy, 7, 7, true, Mission::kDrawSuccess},
                                         JudgeCase{MissionTypes::Center, 5, 4, false, Mission::kDrawFail},
                                         JudgeCase{MissionTypes::Center, 0, 0, true, Mission::kDrawSuccess}),
    [](const auto& info) {
        // gtest needs distinct names within a suite, and some cases share type and target, so the
        // result goes in too.
        return std::string(ToString(info.param.type)) + test::ParamName(info.param.target) + "Scored" +
               test::ParamName(info.param.result);
    });

TEST(MissionTest, TitlesByType) {
    Mission mission;
    EXPECT_EQ(mission.MissionTitle(), "FLIP");
    mission.mission = MissionTypes::Accuracy;
    EXPECT_EQ(mission.MissionTitle(), "ANGLE");
    mission.mission = MissionTypes::Center;
    EXPECT_EQ(mission.MissionTitle(), "CENTER");
}

TEST(MissionTest, InitializeResetsTheResult) {
    Mission mission;
    mission.score = 1;
    // Clears the mission first (3 against 1), so the checks below see a real reset and not just
    // default values.
    mission.SetResultScore(3);
    mission.Initialize(2);
    EXPECT_EQ(mission.idx, 2);
    EXPECT_EQ(mission.currentScore, 0);
    EXPECT_FALSE(mission.isClear);
    EXPECT_EQ(mission.drawType, Mission::kDrawDefault);
}

}  // namespace
}  // namespace plunge
