/*
 * Checks the JSON that SolveJson::Print writes for solved and unsolved stages. The tests fill
 * StageSolution values by hand, without running a solver, print them to a string stream and parse
 * the text again. They look at the edges of the timing windows and what bounds them, at the fields
 * that must be null or empty, at the human estimate, and at the return value.
 */
#include "app/SolveJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plunge {
namespace {

// A stage whose crouch window ends at a crash below and a missed mission above, and whose dive
// window reaches 0 frames below and the search's reach above.
StageSolution Solved() {
    // The numbers are made up to fit together, not the result of a search.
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
    // The window is inclusive, and each bound is the first frame outside it: 17 to 24 clears, 16
    // crashes and 25 misses a mission.
    stage.crouch = {17, 24, {false, 16, crash}, {false, 25, missed}};
    // The low edge is frame 0, so its bound is -1, a frame that can't be played and has an empty
    // outcome. The high edge is left at its defaults, which print as the search limit with no
    // bound.
    stage.dive = {0, 85, {false, -1, {}}, {}};
    return stage;
}

TEST(SolveJson, NamesWhatBoundsEachEdge) {
    StageSolution unsolved;
    unsolved.key = 5;
    unsolved.trials = 10;
    unsolved.outcome.subState = "InGame_Fail";
    std::ostringstream out;
    // Returns 1 because one of the two stages is unsolved; the last test gets 0 when all are good.
    EXPECT_EQ(SolveJson::Print({Solved(), unsolved}, 60, 1.5, std::nullopt, out), 1);
    // The first newline is also the last character, which proves there is exactly one.
    EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << "one object on one line";
    const nlohmann::json json = nlohmann::json::parse(out.str());

    const nlohmann::json& stage = json["stages"][0];
    EXPECT_EQ(stage["key"], 4);
    EXPECT_EQ(stage["good"], true);
    EXPECT_EQ(stage["timings"], nlohmann::json::parse(R"({"crouch": 20, "roll_start": 15, "roll": 40})"));
    const nlohmann::json& crouch = stage["windows"]["crouch"];
    // Both ends count: 24 - 17 + 1 = 8.
    EXPECT_EQ(crouch["frames"], 8);
    EXPECT_EQ(crouch["low"]["frame"], 17);
    EXPECT_EQ(crouch["low"]["search_limit"], false);
    EXPECT_EQ(crouch["low"]["bound"]["frame"], 16);
    EXPECT_EQ(crouch["low"]["bound"]["crash"], "head with board");
    // A crash leaves an empty array here, while a missed mission leaves `crash` null, so readers
    // must expect a different kind of nothing in each field.
    EXPECT_EQ(crouch["low"]["bound"]["missions"], nlohmann::json::array());
    EXPECT_EQ(crouch["high"]["bound"]["frame"], 25);
    EXPECT_EQ(crouch["high"]["bound"]["crash"], nullptr);
    // Only the missed mission is listed; the one that was met, Flip 1/1, appears just in the
    // outcome text.
    EXPECT_EQ(crouch["high"]["bound"]["missions"], nlohmann::json::array({"Center 2/4"}));
    EXPECT_NE(crouch["high"]["bound"]["outcome"].get<std::string>().find("missions Flip 1/1 Center 2/4"), std::string::npos);
    const nlohmann::json& dive = stage["windows"]["dive"];
    EXPECT_EQ(dive["low"]["bound"]["frame"], -1);
    // No trial was run for this frame, so the text says so in place of an outcome.
    EXPECT_EQ(dive["low"]["bound"]["outcome"], "below 0 frames: not played");
    EXPECT_EQ(dive["high"]["search_limit"], true);
    EXPECT_EQ(dive["high"]["bound"], nullptr);
    EXPECT_NE(stage["script"].get<std::string>().find("when sub_state InGame_Success"), std::string::npos);

    EXPECT_EQ(json["stages"][1]["clear"], false);
    // An uncleared stage has no windows and no script; both keys print as null.
    EXPECT_EQ(json["stages"][1]["windows"], nullptr);
    EXPECT_EQ(json["stages"][1]["script"], nullptr);
    EXPECT_EQ(json["solved"], false);
    // Lists stages by key, so 5 and not the array position 1.
    EXPECT_EQ(json["unsolved"], nlohmann::json::array({5}));
    // The total passed to Print, here also the sum of the two stages' 50 and 10.
    EXPECT_EQ(json["trials"], 60);
    EXPECT_EQ(json["min_window"], 3);
    EXPECT_EQ(json["human"], nullptr);
    EXPECT_EQ(stage["human"], nullptr) << "not asked for";
}

// The contract the curve's readers use: where each stage stands, whether a window width is only
// a lower bound, and a person's clear rate with its interval.
TEST(SolveJson, GivesThePlaceTheSearchLimitAndTheHumanRate) {
    StageSolution stage = Solved();
    stage.place = {2, 17, true, {"Flip", "Center"}};
    HumanEstimate human;
    // The rate is clears over trials, 300 / 400 = 0.75. `played` is a separate count and takes no
    // part in it.
    human.trials = 400;
    human.clears = 300;
    human.played = 37;
    human.interval = WilsonInterval::Of(300, 400);
    stage.human = human;
    std::ostringstream out;
    // The 0 in HumanOptions is its trial count and prints as null at the top level, while the
    // stage still reports its own 400.
    SolveJson::Print({stage}, 50, 0.5, HumanOptions{35.0, 9, 0}, out);
    const nlohmann::json json = nlohmann::json::parse(out.str());
    const nlohmann::json& found = json["stages"][0];
    EXPECT_EQ(found["map"], 2);
    EXPECT_EQ(found["index"], 17);
    EXPECT_EQ(found["challenge"], true);
    EXPECT_EQ(found["missions"], nlohmann::json::array({"Flip", "Center"}));
    // The flag covers the whole window: one edge at the limit is enough to set it, and crouch is
    // bounded on both sides.
    EXPECT_EQ(found["windows"]["crouch"]["search_limit"], false);
    EXPECT_EQ(found["windows"]["dive"]["search_limit"], true) << "its high edge still cleared at the limit";
    EXPECT_EQ(found["human"]["rate"], 0.75);
    EXPECT_EQ(found["human"]["trials"], 400);
    EXPECT_EQ(found["human"]["clears"], 300);
    EXPECT_EQ(found["human"]["played"], 37);
    // The interval must lie strictly around the rate; its exact ends aren't fixed here.
    EXPECT_LT(found["human"]["low"].get<double>(), 0.75);
    EXPECT_GT(found["human"]["high"].get<double>(), 0.75);
    EXPECT_EQ(json["human"], nlohmann::json::parse(R"({"sigma_ms": 35.0, "seed": 9, "trials": null, "reach": 0.02})"));
}

TEST(SolveJson, EveryGoodStageSolves) {
    std::ostringstream out;
    EXPECT_EQ(SolveJson::Print({Solved()}, 50, 0.5, std::nullopt, out), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str())["solved"], true);
}

}  // namespace
}  // namespace plunge
