#include "support/PlungeProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace plunge::test {
namespace {

// The designer's difficulty curve, in points of a person's clear rate (sigma 35 ms, seed 0).
constexpr double kFirstStageAtLeast = 95.0;
constexpr double kHardestFrom = 25.0;
constexpr double kHardestTo = 40.0;
constexpr double kMostStep = 8.0;
constexpr double kChallengeAtLeast = 15.0;
// A challenge stage is clearly harder than both neighbours: at least this far below each.
constexpr double kChallengeBelow = 5.0;
constexpr double kNewMapEasierAtMost = 10.0;
constexpr int kLeastWindow = 3;
// Where each mission kind first appears: the lobby's guides and the goal hint show there.
constexpr std::pair<const char*, int> kFirstMission[] = {{"Flip", 1}, {"Center", 15}, {"Accuracy", 30}};

struct CurveStage {
    int index = 0;
    int key = 0;
    int map = 0;
    bool challenge = false;
    double rate = 0.0;  // points
    int crouch = 0;
    int dive = 0;
    std::vector<std::string> missions;
};

std::vector<CurveStage> ReadCurve(const nlohmann::json& json) {
    std::vector<CurveStage> stages;
    for (const nlohmann::json& stage : json["stages"]) {
        CurveStage read;
        read.index = stage["index"].get<int>();
        read.key = stage["key"].get<int>();
        read.map = stage["map"].get<int>();
        read.challenge = stage["challenge"].get<bool>();
        read.missions = stage["missions"].get<std::vector<std::string>>();
        if (stage["clear"].get<bool>()) {
            read.rate = stage["human"]["rate"].get<double>() * 100.0;
            read.crouch = stage["windows"]["crouch"]["frames"].get<int>();
            read.dive = stage["windows"]["dive"]["frames"].get<int>();
        }
        stages.push_back(read);
    }
    std::sort(stages.begin(), stages.end(), [](const CurveStage& a, const CurveStage& b) { return a.index < b.index; });
    return stages;
}

std::string Name(const CurveStage& stage) { return "stage " + std::to_string(stage.key) + " (" + std::to_string(stage.rate) + " %)"; }

// The whole catalogue as a person with 35 ms of timing error plays it: stage 1 nearly always
// clears, the rate falls in small steps to the hardest stages, each challenge is a dip, a new
// map never restarts much easier, and every mission kind arrives where its guide shows.
TEST(DifficultyCurveTest, APersonsClearRateFollowsTheDesignersCurveSlow) {
    const TempDir work;
    const PlungeRun solve = RunPlungeProcess({"solve", "--human", "--seed", "0", "--json"}, work.Path());
    ASSERT_FALSE(solve.out.empty()) << solve.err;
    const std::vector<CurveStage> stages = ReadCurve(nlohmann::json::parse(solve.out));
    ASSERT_GE(stages.size(), 60u);

    double hardest = 100.0;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const CurveStage& stage = stages[i];
        EXPECT_GE(stage.crouch, kLeastWindow) << Name(stage);
        EXPECT_GE(stage.dive, kLeastWindow) << Name(stage);
        if (!stage.challenge) hardest = std::min(hardest, stage.rate);
        if (stage.challenge) {
            EXPECT_GE(stage.rate, kChallengeAtLeast) << Name(stage);
            for (const std::size_t next : {i - 1, i + 1}) {
                if (next >= stages.size()) continue;
                EXPECT_LE(stage.rate, stages[next].rate - kChallengeBelow) << Name(stage) << " beside " << Name(stages[next]);
            }
        }
        if (i == 0) continue;
        const CurveStage& before = stages[i - 1];
        if (!stage.challenge && !before.challenge) {
            EXPECT_LE(std::abs(stage.rate - before.rate), kMostStep) << Name(before) << " to " << Name(stage);
        }
        if (stage.map != before.map) {
            EXPECT_LE(stage.rate, before.rate + kNewMapEasierAtMost) << Name(before) << " to " << Name(stage);
        }
    }
    EXPECT_GE(stages[1].rate, kFirstStageAtLeast) << Name(stages[1]);
    EXPECT_GE(hardest, kHardestFrom);
    EXPECT_LE(hardest, kHardestTo);

    for (const auto& [kind, first] : kFirstMission) {
        const auto has = [&](const CurveStage& stage) {
            return std::find(stage.missions.begin(), stage.missions.end(), kind) != stage.missions.end();
        };
        const auto found = std::find_if(stages.begin(), stages.end(), has);
        ASSERT_NE(found, stages.end()) << kind;
        EXPECT_EQ(found->index, first) << kind;
    }
    EXPECT_EQ(solve.exit, 0) << solve.err;
}

}  // namespace
}  // namespace plunge::test
