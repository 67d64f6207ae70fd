/*
 * Checks the reading of looks.json, first on the shipped file and then on copies of it broken or
 * changed in memory. Load takes the assets directory, while Parse takes the text and a file name
 * that serves to begin its messages. Both give a result with a table and a list of errors, and the
 * table is used only after Ok() holds. RequireMaps is a separate step after Parse, which adds to
 * the same list when there are fewer looks than maps.
 */
#include "app/LookTableFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace plunge {
namespace {

using nlohmann::json;

const std::filesystem::path kAssets = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";

// Each call gives a fresh copy, so a test can edit it freely. If the file cannot be opened, parse
// throws on the empty input and the test fails at once.
json Shipped() {
    std::ifstream in(kAssets / LookTableFile::kFileName);
    return json::parse(in);
}

TEST(LookTableFileTest, ShippedLooksReadAndEveryMapLooksItsOwn) {
    const LookTableFile::Result result = LookTableFile::Load(kAssets);
    ASSERT_TRUE(result.Ok()) << testing::PrintToString(result.errors);
    // Each pair of hexadecimal digits is divided by 255, so in the colour below ff gives 1, 2d
    // gives 45/255 and 6f gives 111/255.
    const MapLook& first = result.table.ForMap(0);
    // "#ff2d6f"
    EXPECT_EQ(first.swimsuit.color, glm::vec3(1.0f, 45.0f / 255.0f, 111.0f / 255.0f));
    // The direction has to come out at unit length whatever length the file gives, within float
    // rounding.
    EXPECT_NEAR(glm::length(first.environment.sunDirection), 1.0f, 1e-6f);
    const std::vector<MapLook>& looks = result.table.Looks();
    // Starting b after a compares each pair of maps once and never a map with itself.
    for (std::size_t a = 0; a < looks.size(); ++a) {
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            EXPECT_NE(looks[a].environment.skyTop, looks[b].environment.skyTop) << a << " and " << b;
            EXPECT_NE(looks[a].water, looks[b].water) << a << " and " << b;
        }
    }
}

// One way to spoil the shipped looks, with the complete list of errors it must cause.
struct BrokenLooks {
    const char* name;
    std::function<void(json&)> breakIt;
    std::vector<std::string> errors;
};

class LookTableFileBrokenTest : public testing::TestWithParam<BrokenLooks> {};

TEST_P(LookTableFileBrokenTest, ListsEveryProblemNamingTheField) {
    json file = Shipped();
    GetParam().breakIt(file);
    // The lists are compared whole, so an extra message fails the test just as a missing one does.
    EXPECT_EQ(LookTableFile::Parse(file.dump(), "assets/looks.json").errors, GetParam().errors);
}

// Each case changes one thing in a valid file, so the single message expected can come only from
// that change. The UnknownField case shows that a misspelt name is reported and not silently
// skipped. The function at the end names each test after its case, so those names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookTableFileBrokenTest,
    testing::Values(
        BrokenLooks{"ShortColour", [](json& f) { f["maps"][0]["sky"]["top"] = "#12345"; },
                    {"assets/looks.json: maps[0].sky.top: expected a colour \"#rrggbb\" of six hexadecimal digits, got \"#12345\""}},
        BrokenLooks{"NotHex", [](json& f) { f["maps"][1]["water"]["ring"] = "#12g456"; },
                    {"assets/looks.json: maps[1].water.ring: expected a colour \"#rrggbb\" of six hexadecimal digits, got \"#12g456\""}},
        BrokenLooks{"ColourAsNumbers", [](json& f) { f["maps"][0]["ambient"] = {1.0, 0.5, 0.5}; },
                    {"assets/looks.json: maps[0].ambient: expected a colour \"#rrggbb\" of six hexadecimal digits, got an array"}},
        BrokenLooks{"MaterialMissing", [](json& f) { f["maps"][2]["materials"].erase("swimsuit"); },
                    {"assets/looks.json: maps[2].materials.swimsuit: expected an object, the field is missing"}},
        BrokenLooks{"ShineMissing", [](json& f) { f["maps"][0]["materials"]["board"].erase("shine"); },
                    {"assets/looks.json: maps[0].materials.board.shine: expected a number from 0 to 1, the field is missing"}},
        BrokenLooks{"FogEndsBeforeItStarts", [](json& f) { f["maps"][0]["fog"]["end"] = 10.0; },
                    {"assets/looks.json: maps[0].fog.end: expected a distance beyond start (fog thickens from start to end)"}},
        BrokenLooks{"SunFromBelow", [](json& f) { f["maps"][1]["sun"]["direction"] = {0.0, 0.5, 0.0}; },
                    {"assets/looks.json: maps[1].sun.direction: expected light travelling down (a negative y), the sun above the "
                     "horizon"}},
        BrokenLooks{"OutOfPlace", [](json& f) { f["maps"][1]["idx"] = 2; },
                    {"assets/looks.json: maps[1].idx: expected 1, the look's place in the list"}},
        BrokenLooks{"UnknownField", [](json& f) { f["maps"][0]["water"]["colour"] = "#ffffff"; },
                    {"assets/looks.json: maps[0].water.colour: unknown field (known here: color, deep, foam, ring)"}}),
    [](const testing::TestParamInfo<BrokenLooks>& info) { return info.param.name; });

// A rock, a mast or a ship gets its map's own paint where the look gives one, else the scenery's.
TEST(LookTableFileTest, NamedSceneryPaintFallsBackToTheScenerys) {
    json file = Shipped();
    json& materials = file["maps"][0]["materials"];
    materials["rock"] = {{"color", "#808080"}, {"shine", 0.1}};
    // Erasing a key that is absent does nothing, so the test holds whether or not the shipped file
    // paints masts and ships.
    materials.erase("mast");
    materials.erase("ship");
    const LookTableFile::Result result = LookTableFile::Parse(file.dump(), "assets/looks.json");
    ASSERT_TRUE(result.Ok()) << testing::PrintToString(result.errors);
    const MapLook& look = result.table.ForMap(0);
    // Hexadecimal 80 is 128, and the single argument fills all three channels.
    EXPECT_EQ(look.rock.color, glm::vec3(128.0f / 255.0f));
    EXPECT_EQ(look.mast.color, look.scenery.color);
    EXPECT_EQ(look.ship.shine, look.scenery.shine);
}

TEST(LookTableFileTest, AMapOfTheCatalogueWithoutALookIsAnError) {
    json file = Shipped();
    file["maps"].erase(file["maps"].size() - 1);
    LookTableFile::Result result = LookTableFile::Parse(file.dump(), "a/looks.json");
    // Parse accepts the shortened list, because it is not told how many maps there are.
    ASSERT_TRUE(result.Ok()) << testing::PrintToString(result.errors);
    // One is added back for the look just erased. Had there been three looks, mapCount would be 3
    // and the error would name maps[2].
    const int mapCount = static_cast<int>(file["maps"].size()) + 1;
    LookTableFile::RequireMaps(result, mapCount, "a/looks.json", "a/stages.json");
    const std::string last = std::to_string(mapCount - 1);
    EXPECT_EQ(result.errors, std::vector<std::string>{"a/looks.json: maps[" + last + "]: expected the look of map " + last +
                                                      " of a/stages.json, the list ends before it"});
}

}  // namespace
}  // namespace plunge
