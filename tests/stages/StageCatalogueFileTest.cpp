/*
 * Checks the strict reader of the stage catalogue. The broken-field tests build a valid document
 * with GoodFile, damage it, pass its dump to Parse and compare the messages word for word. Others
 * feed raw text to reach the syntax and nesting checks, or read the values of an accepted file.
 * The last test loads the catalogue in the assets directory and holds it to content rules that go
 * beyond what Parse demands.
 */
#include "stages/StageCatalogueFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

namespace plunge {
namespace {

using nlohmann::json;

// The numbers satisfy the reader's rules and leave room to break them one at a time. The water is
// 5 wide about x = 10, so it covers x from 7.5 to 12.5; the ring marks at 8.5 and 11.5 lie inside
// it, the near one on the side of the stand point at x = 0. The stand point at height 8 is above
// the goal at height 0.
json GoodStage(int key) {
    return {{"key", key},
            {"standPoint", {0.0, 8.0, 0.0}},
            {"yaw", 90.0},
            {"boardParent", {3.0, 5.0, 0.0}},
            {"challenge", false},
            {"goal", {{"center", {10.0, 0.0, 0.0}}, {"size", {5.0, 2.0, 5.0}}, {"minRoundPos", {8.5, 0.0, 0.0}}, {"maxRoundPos", {11.5, 0.0, 0.0}}}},
            {"firstContact", json::array({{{"center", {10.0, 0.6, 0.0}}, {"size", {7.0, 1.2, 7.0}}}})},
            {"scenery", json::array()},
            {"missions", json::array({{{"type", "Flip"}, {"target", 1}}})}};
}

// Keys run 0, 1, 2 across both maps and do not restart within a map, and idx equals the map's
// place in the list. Stage 2 is thus maps[1].stages[0], so a message that mixed up key and index
// would show.
json GoodFile() {
    return {{"maps", json::array({{{"idx", 0}, {"gravity", -9.81}, {"stages", json::array({GoodStage(0), GoodStage(1)})}},
                                  {{"idx", 1}, {"gravity", -8.0}, {"stages", json::array({GoodStage(2)})}}})}};
}

struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    // The whole error text, file name included. The "stage N" part is absent where the key itself
    // is what cannot be read.
    const char* message;
};

class StageCatalogueBrokenTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(StageCatalogueBrokenTest, NamesTheFieldAndWhatIsExpected) {
    json file = GoodFile();
    GetParam().breakIt(file);
    // Range checks have to see a number before it is narrowed: 4294967297 is 2^32 + 1 and would
    // become 1 in a 32-bit int, a valid key, while 1e-50 is above 0 as a double but 0 as a float.
    // The expected messages quote the value as the file gives it.
    const auto result = StageCatalogueFile::Parse(file.dump());
    // front() on an empty vector is undefined, so the test has to stop here when nothing was
    // reported.
    ASSERT_FALSE(result.errors.empty());
    // Looks at the first error only, so a case does not rule out further errors from the same
    // edit.
    EXPECT_EQ(result.errors.front(), GetParam().message);
}

// Returns a reference into the document, so assigning through it edits the file under test. On a
// non-const json object operator[] inserts a missing key, which is how cases add fields such as
// splash.
json& StageOf(json& file, int map, int stage) { return file["maps"][map]["stages"][stage]; }

// Several cases sit just past a limit set by GoodStage. A goal at height 8 is level with the stand
// point, which is already refused. Swapping the marks puts the near one at 11.5, beyond the centre
// at 10. The pool reaches from its centre's height down by its size, 0 to -2, so a floor from -2
// to -1 cuts into it. Splash water from 10.5 to 13.5 overlaps the goal's 7.5 to 12.5. A gravity of
// 0 is inside the range of -100 to 0 and is caught by the separate rule that it be negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageCatalogueBrokenTest,
    testing::Values(
        BrokenCase{"UnknownMissionType", [](json& f) { StageOf(f, 1, 0)["missions"][0]["type"] = "Spin"; },
                   "stages.json: stage 2: maps[1].stages[0].missions[0].type: expected one of Flip, Accuracy, Center"},
        BrokenCase{"MissingKey", [](json& f) { StageOf(f, 0, 1).erase("key"); },
                   "stages.json: maps[0].stages[1].key: expected an integer from 0 to 499, the field is missing"},
        BrokenCase{"KeyAsText", [](json& f) { StageOf(f, 0, 0)["key"] = "0"; },
                   "stages.json: maps[0].stages[0].key: expected an integer from 0 to 499, got a text"},
        BrokenCase{"ShortVector", [](json& f) { StageOf(f, 0, 0)["standPoint"] = {0.0, 8.0}; },
                   "stages.json: stage 0: maps[0].stages[0].standPoint: expected [x, y, z] of three numbers from -10000 to 10000, got 2 elements"},
        BrokenCase{"RingMarksTogether", [](json& f) { StageOf(f, 0, 1)["goal"]["maxRoundPos"] = {8.5, 0.0, 0.0}; },
                   "stages.json: stage 1: maps[0].stages[1].goal.maxRoundPos: expected a ring mark apart from minRoundPos, both are at the same place"},
        BrokenCase{"GravityNotNegative", [](json& f) { f["maps"][1]["gravity"] = 0.0; },
                   "stages.json: maps[1].gravity: expected a negative number (m/s², pulling down)"},
        BrokenCase{"GoalAboveStand", [](json& f) { StageOf(f, 0, 0)["goal"]["center"] = {10.0, 8.0, 0.0}; },
                   "stages.json: stage 0: maps[0].stages[0].goal.center: expected a goal below the stand point"},
        BrokenCase{"TooManyMissions", [](json& f) {
                       // Each of the four entries is valid by itself, so the count alone is wrong.
                       StageOf(f, 1, 0)["missions"] = json::array({{{"type", "Flip"}, {"target", 1}}, {{"type", "Center"}, {"target", 2}},
                                                                    {{"type", "Accuracy"}, {"target", 3}}, {{"type", "Flip"}, {"target", 2}}});
                   },
                   "stages.json: stage 2: maps[1].stages[0].missions: expected at most 3 elements, found 4"},
        BrokenCase{"MarksSwapped", [](json& f) { std::swap(StageOf(f, 0, 0)["goal"]["minRoundPos"], StageOf(f, 0, 0)["goal"]["maxRoundPos"]); },
                   "stages.json: stage 0: maps[0].stages[0].goal.minRoundPos: expected a mark nearer to the stand point than the goal's centre"},
        BrokenCase{"MapOutOfPlace", [](json& f) { f["maps"][1]["idx"] = 3; },
                   "stages.json: maps[1].idx: expected 1, the map's place in the list"},
        BrokenCase{"NoMaps", [](json& f) { f["maps"] = json::array(); }, "stages.json: maps: expected at least one map"},
        BrokenCase{"ChallengeAsNumber", [](json& f) { StageOf(f, 0, 0)["challenge"] = 1; },
                   "stages.json: stage 0: maps[0].stages[0].challenge: expected a boolean, got an integer"},
        BrokenCase{"UnknownSceneryKind",
                   [](json& f) { StageOf(f, 0, 0)["scenery"] = json::array({{{"center", {-4.0, 2.0, 0.0}}, {"size", {3.0, 9.0, 3.0}}, {"kind", "Tree"}}}); },
                   "stages.json: stage 0: maps[0].stages[0].scenery[0].kind: expected one of Rock, Mast, Ship"},
        BrokenCase{"ShallowChallengePool", [](json& f) { StageOf(f, 0, 1)["challenge"] = true; },
                   "stages.json: stage 1: maps[0].stages[1].goal.size[1]: expected a pool at least 12 deep on a challenge stage (the "
                   "success sink goes down 12), got 2"},
        BrokenCase{"FloorInsideThePool",
                   [](json& f) { StageOf(f, 0, 0)["scenery"] = json::array({{{"center", {10.0, -1.5, 0.0}}, {"size", {9.0, 1.0, 9.0}}}}); },
                   "stages.json: stage 0: maps[0].stages[0].scenery[0]: expected a solid outside the goal's water (it reaches into the pool)"},
        BrokenCase{"SplashOverTheGoal",
                   [](json& f) { StageOf(f, 1, 0)["splash"] = json::array({{{"center", {12.0, 0.0, 0.0}}, {"size", {3.0, 2.0, 3.0}}}}); },
                   "stages.json: stage 2: maps[1].stages[0].splash[0]: expected water beside the goal's, not over it (a splash there "
                   "would come first)"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// Every number has its type and range, every field its name.
INSTANTIATE_TEST_SUITE_P(
    Strict, StageCatalogueBrokenTest,
    testing::Values(
        BrokenCase{"ScoreAboveTen", [](json& f) { StageOf(f, 1, 0)["missions"][0] = {{"type", "Center"}, {"target", 11}}; },
                   "stages.json: stage 2: maps[1].stages[0].missions[0].target: expected an integer from 0 to 10, got 11"},
        BrokenCase{"NegativeSize", [](json& f) { StageOf(f, 0, 0)["scenery"] = json::array({{{"center", {0.0, 0.0, 0.0}}, {"size", {1.0, -2.0, 1.0}}}}); },
                   "stages.json: stage 0: maps[0].stages[0].scenery[0].size[1]: expected a number above 0 and at most 10000, got -2"},
        BrokenCase{"SizeThatIsZeroAsAFloat", [](json& f) { StageOf(f, 0, 0)["goal"]["size"] = {5.0, 1e-50, 5.0}; },
                   "stages.json: stage 0: maps[0].stages[0].goal.size[1]: expected a number above 0 and at most 10000, got 1e-50"},
        BrokenCase{"NumberPastAFloat", [](json& f) { StageOf(f, 0, 0)["yaw"] = 1e308; },
                   "stages.json: stage 0: maps[0].stages[0].yaw: expected a number from -360 to 360, got 1e+308"},
        BrokenCase{"KeyPastAnInt", [](json& f) { StageOf(f, 0, 0)["key"] = 4294967297ULL; },
                   "stages.json: maps[0].stages[0].key: expected an integer from 0 to 499, got 4294967297"},
        BrokenCase{"TargetPastAnInt", [](json& f) { StageOf(f, 0, 1)["missions"][0]["target"] = 4294967298ULL; },
                   "stages.json: stage 1: maps[0].stages[1].missions[0].target: expected an integer from 0 to 10, got 4294967298"},
        BrokenCase{"FractionalTarget", [](json& f) { StageOf(f, 0, 1)["missions"][0]["target"] = 1.5; },
                   "stages.json: stage 1: maps[0].stages[1].missions[0].target: expected an integer from 0 to 10, got 1.5"},
        BrokenCase{"TooManySceneryBoxes",
                   [](json& f) { StageOf(f, 0, 0)["scenery"] = json::array(); for (int i = 0; i < 33; ++i) StageOf(f, 0, 0)["scenery"].push_back(StageOf(f, 0, 0)["firstContact"][0]); },
                   "stages.json: stage 0: maps[0].stages[0].scenery: expected at most 32 elements, found 33"},
        BrokenCase{"RingMarkOffTheWater", [](json& f) { StageOf(f, 0, 0)["goal"]["minRoundPos"] = {7.0, 0.0, 0.0}; },
                   "stages.json: stage 0: maps[0].stages[0].goal.minRoundPos: expected a ring mark over the goal's water (inside its size about its center)"},
        BrokenCase{"MisspelledMissions", [](json& f) { StageOf(f, 0, 1)["misions"] = StageOf(f, 0, 1)["missions"]; StageOf(f, 0, 1).erase("missions"); },
                   "stages.json: stage 1: maps[0].stages[1].missions: expected an array, the field is missing"},
        BrokenCase{"UnknownTopLevelField", [](json& f) { f["mapz"] = 1; }, "stages.json: mapz: unknown field (known here: maps)"},
        BrokenCase{"ControlBytesInAFieldName", [](json& f) { StageOf(f, 1, 0)["goal"]["cen\x01ter"] = 1; },
                   "stages.json: stage 2: maps[1].stages[0].goal.cen\\x01ter: unknown field (known here: center, size, minRoundPos, maxRoundPos)"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// The four errors come back in reading order, not in the order of the edits: a map's gravity
// before its stages, and within a stage scenery before missions. An error in one place does not
// stop the reading of the rest.
TEST(StageCatalogueFileTest, ListsEveryErrorOfTheFileInOnePass) {
    json file = GoodFile();
    // Added next to the intact missions field, so the unknown name is reported but nothing is
    // missing.
    StageOf(file, 0, 1)["misions"] = json::array();
    StageOf(file, 1, 0)["missions"][0]["target"] = 12;
    StageOf(file, 1, 0)["scenery"] = json::array({{{"center", {0.0, 0.0, 0.0}}, {"size", {-1.0, 1.0, 1.0}}}});
    file["maps"][1]["gravity"] = 5.0;
    // The second argument replaces the default name stages.json at the start of each message.
    const auto result = StageCatalogueFile::Parse(file.dump(), "given/stages.json");
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{
                  "given/stages.json: stage 1: maps[0].stages[1].misions: unknown field (known here: key, standPoint, yaw, boardParent, challenge, goal, "
                  "firstContact, scenery, splash, missions)",
                  "given/stages.json: maps[1].gravity: expected a number from -100 to 0, got 5",
                  "given/stages.json: stage 2: maps[1].stages[0].scenery[0].size[0]: expected a number above 0 and at most 10000, got -1",
                  "given/stages.json: stage 2: maps[1].stages[0].missions[0].target: expected an integer from 0 to 10, got 12"}));
}

TEST(StageCatalogueFileTest, RefusesNestingBeforeBuildingIt) {
    // The object is level 1 and the text before the first bracket takes 9 columns, so the bracket
    // in column 72 opens level 64 and the one in column 73 is the first past the limit. That error
    // stands alone, with no field errors after it.
    const std::string deep = "{\"maps\": " + std::string(32000, '[') + std::string(32000, ']') + "}";
    EXPECT_EQ(StageCatalogueFile::Parse(deep).errors, std::vector<std::string>{"stages.json:1:73: nested deeper than 64 levels"});
}

TEST(StageCatalogueFileTest, BadJsonNamesTheFile) {
    // The second line holds 11 characters, so the input ends at column 12. The words after "not
    // valid JSON" follow nlohmann::json's own parse error and depend on its wording.
    EXPECT_EQ(StageCatalogueFile::Parse("{\n  \"maps\": [", "assets/stages.json").errors,
              std::vector<std::string>{"assets/stages.json:2:12: not valid JSON: syntax error while parsing value - unexpected end of "
                                       "input; expected '[', '{', or a literal"});
}

TEST(StageCatalogueFileTest, GoodFileReadsEveryField) {
    const auto result = StageCatalogueFile::Parse(GoodFile().dump());
    ASSERT_TRUE(result.Ok()) << testing::PrintToString(result.errors);
    ASSERT_EQ(result.data.maps.size(), 2u);
    EXPECT_FLOAT_EQ(result.data.maps[1].gravity, -8.0f);
    // The second stage of the first map; its key of 1 tells it from the other stages, which have 0
    // and 2.
    const StageData& stage = result.data.maps[0].stages[1];
    EXPECT_EQ(stage.key, 1);
    EXPECT_EQ(stage.standPoint, glm::vec3(0.0f, 8.0f, 0.0f));
    EXPECT_EQ(stage.goal.maxRoundPos, glm::vec3(11.5f, 0.0f, 0.0f));
    ASSERT_EQ(stage.missions.size(), 1u);
    EXPECT_EQ(stage.missions[0].type, MissionTypes::Flip);
    EXPECT_EQ(stage.firstContact.size(), 1u);
    // GoodStage has no splash field. Leaving it out is allowed and reads as an empty list, unlike
    // missions, whose absence is an error.
    EXPECT_TRUE(stage.splash.empty());
}

// Scenery a stage names and water beside the goal that only splashes; boxes that merely touch
// the goal's water, as its walls, floor and surrounding sea do, are beside it.
TEST(StageCatalogueFileTest, ReadsSceneryKindsAndSplashWaterBesideTheGoal) {
    json file = GoodFile();
    // The mast names its kind; the slab does not and reads as Plain. The slab spans heights -3 to
    // -2, so its top only touches the pool's bottom at -2.
    StageOf(file, 0, 0)["scenery"] = json::array({{{"center", {-4.0, 2.0, 0.0}}, {"size", {3.0, 9.0, 3.0}}, {"kind", "Mast"}},
                                                  {{"center", {10.0, -2.5, 0.0}}, {"size", {30.0, 1.0, 30.0}}}});
    // Spans x from 12.5 to 17.5 and so shares only the face at 12.5 with the goal's water.
    StageOf(file, 0, 0)["splash"] = json::array({{{"center", {15.0, 0.0, 0.0}}, {"size", {5.0, 2.0, 20.0}}}});
    const auto result = StageCatalogueFile::Parse(file.dump());
    ASSERT_TRUE(result.Ok()) << testing::PrintToString(result.errors);
    const StageData& stage = result.data.maps[0].stages[0];
    ASSERT_EQ(stage.scenery.size(), 2u);
    EXPECT_EQ(stage.scenery[0].kind, SceneryKinds::Mast);
    EXPECT_EQ(stage.scenery[1].kind, SceneryKinds::Plain);
    EXPECT_EQ(stage.scenery[1].box.size, glm::vec3(30.0f, 1.0f, 30.0f));
    ASSERT_EQ(stage.splash.size(), 1u);
    EXPECT_EQ(stage.splash[0].center, glm::vec3(15.0f, 0.0f, 0.0f));
}

// A repeat or a gap leaves stages that are never played.
TEST(StageCatalogueFileTest, KeyGapsAndRepeatsAreErrors) {
    json file = GoodFile();
    StageOf(file, 0, 1)["key"] = 0;  // repeats key 0
    StageOf(file, 1, 0)["key"] = 5;  // a gap after 0
    // The repeated key does not count as a step in the order of play: after the first 0 the check
    // still expects 1, and meets 5.
    const auto result = StageCatalogueFile::Parse(file.dump());
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{"stages.json: maps[0].stages[1].key: expected a key of its own, 0 is already the key of "
                                        "maps[0].stages[0] (only the first would be played)",
                                        "stages.json: maps[1].stages[0].key: expected key 1 in the order of play, found 5 (stages "
                                        "after a gap are never played)"}));
}

// The shipped catalogue: clean, and the content rules the game relies on.
TEST(StageCatalogueFileTest, ShippedCatalogueHoldsTheContentRules) {
    const auto result = StageCatalogueFile::Load(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets");
    ASSERT_TRUE(result.Ok()) << testing::PrintToString(result.errors);
    ASSERT_GE(result.data.maps.size(), 3u);
    std::vector<float> gravities;
    int stages = 0;
    int challenges = 0;
    for (const MapData& map : result.data.maps) {
        gravities.push_back(map.gravity);
        for (const StageData& stage : map.stages) {
            ++stages;
            challenges += stage.challenge ? 1 : 0;
            auto has = [&stage](MissionTypes type) {
                return std::any_of(stage.missions.begin(), stage.missions.end(), [type](const MissionData& m) { return m.type == type; });
            };
            // Each comparison works both ways: the mission must be present from its key on and
            // absent before it. Key 20, for instance, needs Flip and Center and must not have
            // Accuracy. GoodFile would fail here, as its key 0 has a Flip.
            EXPECT_EQ(has(MissionTypes::Flip), stage.key >= 1) << "key " << stage.key;
            EXPECT_EQ(has(MissionTypes::Center), stage.key >= 15) << "key " << stage.key;
            EXPECT_EQ(has(MissionTypes::Accuracy), stage.key >= 30) << "key " << stage.key;
            const float height = stage.standPoint.y - stage.goal.water.center.y;
            EXPECT_TRUE(height >= 6.0f && height <= 11.0f) << "key " << stage.key;
        }
    }
    // std::unique drops only adjacent repeats, so equal gravities must first be sorted next to
    // each other. It returns end() when it drops nothing, which means that each map has a gravity
    // of its own.
    std::sort(gravities.begin(), gravities.end());
    EXPECT_EQ(std::unique(gravities.begin(), gravities.end()), gravities.end());
    EXPECT_GE(stages, 36);
    EXPECT_GE(challenges, 3);
}

}  // namespace
}  // namespace plunge
