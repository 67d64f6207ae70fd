/*
 * Checks that the shipped settings.json loads without errors and that broken settings give exact
 * messages. The broken cases start from the shipped file: each one edits a fresh copy in memory,
 * turns it back into text and compares the whole error list from SettingsFile::Parse. Problems in
 * the JSON text itself, such as bad syntax, deep nesting or a repeated field, are tested on
 * handwritten strings.
 */
#include "app/SettingsFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace plunge {
namespace {

using nlohmann::json;

const std::filesystem::path kAssets = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";

// Gives a new, editable copy on each call, so one case's damage can't reach the next. A shipped
// file that isn't valid JSON makes json::parse throw, and then each broken case fails along with
// it.
json Shipped() {
    std::ifstream in(kAssets / SettingsFile::kFileName);
    return json::parse(in);
}

// Load is given the directory and finds the file name itself. The values below are those of the
// shipped file, so changing one of them there means changing it here too.
TEST(SettingsFileTest, ShippedFileReadsEveryField) {
    const SettingsFile::Result result = SettingsFile::Load(kAssets);
    ASSERT_TRUE(result.Ok()) << testing::PrintToString(result.errors);
    EXPECT_FLOAT_EQ(result.gameSettings.jumpForce, 15.0f);
    EXPECT_FLOAT_EQ(result.gameSettings.maxSpin, 20.0f);
    EXPECT_EQ(result.gameSettings.interstitialInterval, 3);
    EXPECT_EQ(result.resources.playerPrefab, "Player");
    EXPECT_EQ(result.audioHandler.crash, "crash");
    EXPECT_EQ(result.lobby.socialUrl, "https://plunge.example.org/more");
}

struct BrokenSettings {
    // Becomes the end of the test's name through the lambda at the bottom, so it must be unique
    // and hold only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Edits the parsed document in place.
    std::function<void(json&)> breakIt;
    // Compared as a complete list, order included: an extra error fails the case just as a missing
    // one does.
    std::vector<std::string> errors;
};

class SettingsFileBrokenTest : public testing::TestWithParam<BrokenSettings> {};

TEST_P(SettingsFileBrokenTest, ListsEveryProblemNamingTheField) {
    json file = Shipped();
    GetParam().breakIt(file);
    // The path here only labels the messages; the text parsed is the edited copy.
    EXPECT_EQ(SettingsFile::Parse(file.dump(), "assets/settings.json").errors, GetParam().errors);
}

// Some values are picked for what a careless conversion would do. 4294967299 is 2^32 + 3, which
// cut to 32 bits would be 3, a valid interval. 1e308 is finite as a double but too large for a
// float. In ControlBytesInAName the literal is split after \x01 because `a` is a hex digit and
// would otherwise join the escape. MisspelledField adds a field beside the correct one, so the
// unknown name is the only error.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileBrokenTest,
    testing::Values(
        BrokenSettings{"MisspelledField", [](json& f) { f["gameSettings"]["jumpForse"] = 3; },
                       {"assets/settings.json: gameSettings.jumpForse: unknown field (known here: rollingTorque, upForce, jumpForce, "
                        "angleChecker, maxSpin, interstitialInterval)"}},
        BrokenSettings{"NoSpin", [](json& f) { f["gameSettings"]["maxSpin"] = 0.0; },
                       {"assets/settings.json: gameSettings.maxSpin: expected a number above 0 and at most 100, got 0"}},
        BrokenSettings{"NegativeInterval", [](json& f) { f["gameSettings"]["interstitialInterval"] = -1; },
                       {"assets/settings.json: gameSettings.interstitialInterval: expected an integer from 0 to 86400, got -1"}},
        BrokenSettings{"IntervalPastAnInt", [](json& f) { f["gameSettings"]["interstitialInterval"] = 4294967299ULL; },
                       {"assets/settings.json: gameSettings.interstitialInterval: expected an integer from 0 to 86400, got 4294967299"}},
        BrokenSettings{"InfiniteLaunch", [](json& f) { f["gameSettings"]["jumpForce"] = 1e308; },
                       {"assets/settings.json: gameSettings.jumpForce: expected a number above 0 and at most 100, got 1e+308"}},
        BrokenSettings{"UnknownClip", [](json& f) { f["audioHandler"]["crash"] = "boom"; },
                       {"assets/settings.json: audioHandler.crash: expected one of the synthesised clips crouch, jump, flip, enter, "
                        "crash, got \"boom\""}},
        BrokenSettings{"ControlBytesInAName", [](json& f) { f["resources"]["playerPrefab"] = "Pl\x01" "ayer"; },
                       {"assets/settings.json: resources.playerPrefab: expected a name of 1 to 64 printable characters, got "
                        "\"Pl\\x01ayer\""}},
        BrokenSettings{"SectionMissing", [](json& f) { f.erase("mainCam"); },
                       {"assets/settings.json: mainCam: expected an object, the field is missing"}},
        BrokenSettings{"ThreeAtOnce",
                       [](json& f) {
                           // One pass reports all three problems: the two sections in the order
                           // the known list gives them, then the unknown section.
                           f["gameSettings"]["upForce"] = -2.0;
                           // The list becomes a JSON array of mixed types. Elements count from 0,
                           // so the text \"0\" is reported as [1], although it reads like a
                           // number.
                           f["mainCam"]["lobbyRotOffset"] = {15.0, "0", 0.0};
                           f["extra"] = json::object();
                       },
                       {"assets/settings.json: gameSettings.upForce: expected a number from 0 to 100, got -2",
                        "assets/settings.json: mainCam.lobbyRotOffset[1]: expected a number from -360 to 360, got a text",
                        "assets/settings.json: extra: unknown field (known here: gameSettings, resources, mainCam, audioHandler, lobby)"}},
        BrokenSettings{"LinkNotAWebAddress", [](json& f) { f["lobby"]["socialUrl"] = "file:///etc/passwd"; },
                       {"assets/settings.json: lobby.socialUrl: expected an http:// or https:// address of at most 2048 "
                        "characters, without spaces, got \"file:///etc/passwd\""}},
        BrokenSettings{"LinkWithASpace", [](json& f) { f["lobby"]["socialUrl"] = "https://a b"; },
                       {"assets/settings.json: lobby.socialUrl: expected an http:// or https:// address of at most 2048 "
                        "characters, without spaces, got \"https://a b\""}},
        BrokenSettings{"LinkMissing", [](json& f) { f.erase("lobby"); },
                       {"assets/settings.json: lobby: expected an object, the field is missing"}}),
    [](const testing::TestParamInfo<BrokenSettings>& info) { return info.param.name; });

TEST(SettingsFileTest, SyntaxDepthAndRepeatErrors) {
    EXPECT_EQ(SettingsFile::Parse("{\n  \"gameSettings\": {,\n}", "a/settings.json").errors,
              std::vector<std::string>{"a/settings.json:2:20: not valid JSON: syntax error while parsing object key - unexpected ','; "
                                       "expected string literal"});
    // The text before the brackets is 17 characters long, and its brace is already level 1. The
    // 63rd bracket reaches level 64 and the 64th goes past it, at column 17 + 64 = 81.
    const std::string deep = "{\"gameSettings\": " + std::string(100, '[') + "\"[[[[\\\"\" " + std::string(100, ']') + "}";
    EXPECT_EQ(SettingsFile::Parse(deep).errors, std::vector<std::string>{"settings.json:1:81: nested deeper than 64 levels"});
    // By default nlohmann::json keeps the last of two equal keys, so without this check the value
    // 1 would silently win over 15. The missing sections aren't listed: a repeated field is
    // reported alone.
    EXPECT_EQ(SettingsFile::Parse("{\"gameSettings\": {\"jumpForce\": 15, \"jumpForce\": 1}}").errors,
              std::vector<std::string>{"settings.json: field \"jumpForce\" is given twice in one object"});
}

}  // namespace
}  // namespace plunge
