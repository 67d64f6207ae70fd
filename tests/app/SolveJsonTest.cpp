#include "app/SolveJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plunge {
namespace {

// A stage whose crouch window ends at a crash below and a missed mission above, and whose dive
// window reaches 0 frames below and the search's reach above.
StageSolution Solved() {
    StageSolution stage;
    stage.key = 4;
    stage.clear = true;
    stage.timings = {20, 15, 40};
    stage.trials = 50;
    stage.outcome.subState = "InGame_Success";
    SolveOutcome crash;
    crash.subState = "InGame_Fail";
    crash.crash = "head with board";
    SolveOutcome missed;
    missed.subState = "InGame_Fail";
    missed.missions = " Flip 1/1 Center 2/4";
    missed.missed = {"Center 2/4"};
    stage.crouch = {17, 24, {false, 16, crash}, {false, 25, missed}};
    stage.dive = {0, 85, {false, -1, {}}, {}};
    return stage;
}

TEST(SolveJson, NamesWhatBoundsEachEdge) {
    StageSolution unsolved;
    unsolved.key = 5;
    unsolved.trials = 10;
    unsolved.outcome.subState = "InGame_Fail";
    std::ostringstream out;
    EXPECT_EQ(SolveJson::Print({Solved(), unsolved}, 60, 1.5, out), 1);
    EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << "one object on one line";
    const nlohmann::json json = nlohmann::json::parse(out.str());

    const nlohmann::json& stage = json["stages"][0];
    EXPECT_EQ(stage["key"], 4);
    EXPECT_EQ(stage["good"], true);
    EXPECT_EQ(stage["timings"], nlohmann::json::parse(R"({"crouch": 20, "roll_start": 15, "roll": 40})"));
    const nlohmann::json& crouch = stage["windows"]["crouch"];
    EXPECT_EQ(crouch["frames"], 8);
    EXPECT_EQ(crouch["low"]["frame"], 17);
    EXPECT_EQ(crouch["low"]["search_limit"], false);
    EXPECT_EQ(crouch["low"]["bound"]["frame"], 16);
    EXPECT_EQ(crouch["low"]["bound"]["crash"], "head with board");
    EXPECT_EQ(crouch["low"]["bound"]["missions"], nlohmann::json::array());
    EXPECT_EQ(crouch["high"]["bound"]["frame"], 25);
    EXPECT_EQ(crouch["high"]["bound"]["crash"], nullptr);
    EXPECT_EQ(crouch["high"]["bound"]["missions"], nlohmann::json::array({"Center 2/4"}));
    EXPECT_NE(crouch["high"]["bound"]["outcome"].get<std::string>().find("missions Flip 1/1 Center 2/4"), std::string::npos);
    const nlohmann::json& dive = stage["windows"]["dive"];
    EXPECT_EQ(dive["low"]["bound"]["frame"], -1);
    EXPECT_EQ(dive["low"]["bound"]["outcome"], "below 0 frames: not played");
    EXPECT_EQ(dive["high"]["search_limit"], true);
    EXPECT_EQ(dive["high"]["bound"], nullptr);
    EXPECT_NE(stage["script"].get<std::string>().find("when sub_state InGame_Success"), std::string::npos);

    EXPECT_EQ(json["stages"][1]["clear"], false);
    EXPECT_EQ(json["stages"][1]["windows"], nullptr);
    EXPECT_EQ(json["stages"][1]["script"], nullptr);
    EXPECT_EQ(json["solved"], false);
    EXPECT_EQ(json["unsolved"], nlohmann::json::array({5}));
    EXPECT_EQ(json["trials"], 60);
    EXPECT_EQ(json["min_window"], 3);
}

TEST(SolveJson, EveryGoodStageSolves) {
    std::ostringstream out;
    EXPECT_EQ(SolveJson::Print({Solved()}, 50, 0.5, out), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str())["solved"], true);
}

}  // namespace
}  // namespace plunge
