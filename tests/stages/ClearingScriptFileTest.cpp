/*
 * Checks the JSON form of clearing scripts: what Text writes is read back by Parse, Load is tried
 * on a directory without and then with the file, and one damaged field at a time must give one
 * error naming its path. Problems are collected in the Result and not thrown. RequireStages works
 * on a Result that has already been parsed and adds errors to it after comparing script keys with
 * a stage catalogue.
 */
#include "stages/ClearingScriptFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

namespace plunge {
namespace {

using nlohmann::json;

// The crouch window is derived from the crouch timing, 4 below to 5 above it, so 32 gives 28 to 37
// and 40 gives 36 to 45. A script made here therefore keeps its timing inside its window, which
// the parser demands.
ClearingScript Script(int key, int crouch, float power) {
    return {key, {crouch, 15, 40}, power, 8, {crouch - 4, crouch + 5}, {30, 52}};
}

// Keys 0 and 3 land at indexes 0 and 1, which the paths in the broken cases count on.
json GoodFile() { return json::parse(ClearingScriptFile::Text(ClearingScripts({Script(0, 32, 0.5333335f), Script(3, 40, 0.6666667f)}))); }

TEST(ClearingScriptFile, ReadsBackWhatItWrites) {
    // Passed in with key 3 first, so finding key 0 at the front below proves the reordering.
    const ClearingScripts written({Script(3, 40, 0.6666667f), Script(0, 32, 0.5333335f)});
    const ClearingScriptFile::Result read = ClearingScriptFile::Parse(ClearingScriptFile::Text(written));
    ASSERT_TRUE(read.Ok()) << read.errors.front();
    ASSERT_EQ(read.scripts.All().size(), 2u);
    EXPECT_EQ(read.scripts.All()[0].key, 0) << "written in key order";
    const ClearingScript* three = read.scripts.Find(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->timings, (SolveTimings{40, 15, 40}));
    EXPECT_EQ(three->power, 0.6666667f) << "the float's shortest text reads back to it";
    EXPECT_EQ(three->fixedPhase, 8);
    EXPECT_EQ(three->crouch.low, 36);
    EXPECT_EQ(three->crouch.high, 45);
    EXPECT_EQ(three->dive.high, 52);
    EXPECT_EQ(read.scripts.Find(1), nullptr);
}

TEST(ClearingScriptFile, NoFileIsNoScriptsAndNoProblem) {
    const test::TempDir dir;
    const ClearingScriptFile::Result none = ClearingScriptFile::Load(dir.Path());
    EXPECT_TRUE(none.Ok());
    EXPECT_TRUE(none.scripts.All().empty());
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(dir.Path() / ClearingScriptFile::kFileName) << "{\"stages\": [";
    const ClearingScriptFile::Result broken = ClearingScriptFile::Load(dir.Path());
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_NE(broken.errors[0].find((dir.Path() / "clears.json").string() + ":1:"), std::string::npos) << broken.errors[0];
}

struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* message;
};

class ClearingScriptBrokenTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(ClearingScriptBrokenTest, NamesTheFieldAndWhatIsExpected) {
    json file = GoodFile();
    GetParam().breakIt(file);
    const ClearingScriptFile::Result result = ClearingScriptFile::Parse(file.dump());
    // One edit must give one error even where it upsets a second rule: a crouch of -1 also falls
    // outside its window of 28 to 37. errors[1] is read only when this check fails on a non-empty
    // list, which then holds at least two.
    ASSERT_EQ(result.errors.size(), 1u) << (result.errors.empty() ? "no error" : result.errors[1]);
    EXPECT_NE(result.errors[0].find(GetParam().message), std::string::npos) << result.errors[0];
    EXPECT_EQ(result.errors[0].rfind("clears.json: ", 0), 0u) << result.errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ClearingScriptBrokenTest,
    testing::Values(
        BrokenCase{"NoStages", [](json& f) { f.erase("stages"); }, "stages"},
        BrokenCase{"MissingRoll", [](json& f) { f["stages"][1]["timings"].erase("roll"); }, "stages[1].timings.roll"},
        BrokenCase{"NegativeCrouch", [](json& f) { f["stages"][0]["timings"]["crouch"] = -1; }, "stages[0].timings.crouch"},
        BrokenCase{"PowerPastAFullBend", [](json& f) { f["stages"][0]["power"] = 1.5; }, "stages[0].power"},
        BrokenCase{"PhasePastAFixedStep", [](json& f) { f["stages"][1]["fixed_phase"] = 24; }, "stages[1].fixed_phase"},
        BrokenCase{"FractionOfAFrame", [](json& f) { f["stages"][1]["windows"]["dive"]["low"] = 30.5; },
                   "stages[1].windows.dive.low"},
        BrokenCase{"WindowMissingItsTiming", [](json& f) { f["stages"][0]["windows"]["crouch"]["high"] = 31; },
                   "stages[0].windows.crouch.high: expected low <= timings.crouch (32) <= high"},
        BrokenCase{"UnknownField", [](json& f) { f["stages"][0]["windows"]["roll"] = json::object(); }, "stages[0].windows.roll"},
        BrokenCase{"RepeatedKey", [](json& f) { f["stages"][1]["key"] = 0; },
                   "stages[1].key: expected a stage without a script earlier in the list (0 has one)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClearingScriptFile, AKeyNoStageHasIsAnError) {
    ClearingScriptFile::Result result = ClearingScriptFile::Parse(GoodFile().dump(), "assets/clears.json");
    StageCatalogueData catalogue;
    catalogue.maps.push_back({});
    // Stages 1 and 2 have no script and raise no error; the script of key 3, which no stage here
    // carries, does.
    for (int key : {0, 1, 2}) {
        StageData stage;
        stage.key = key;
        catalogue.maps[0].stages.push_back(stage);
    }
    ClearingScriptFile::RequireStages(result, catalogue, "assets/clears.json", "assets/stages.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("assets/clears.json: script of stage 3: expected the key of a stage of assets/stages.json"),
              std::string::npos)
        << result.errors[0];
}

}  // namespace
}  // namespace plunge
