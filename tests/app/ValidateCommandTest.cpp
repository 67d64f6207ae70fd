/*
 * Runs the asset validation command in-process, from argument words to exit code, standard output
 * and error text. Apart from the run on the shipped assets themselves, the tests work in a
 * temporary directory holding copies of the JSON files, damage one or two of them, and compare
 * messages that carry the file and the path of the faulty field. Exit code 0 means valid files, 1
 * faulty or missing ones, and 2 refused arguments. Both the plain and the JSON report are covered.
 */
#include "support/CommandLineWords.h"
#include "app/ValidateCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace plunge {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(PLUNGE_TEST_SOURCE_DIR) / "assets";

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The unnamed stream is destroyed at the end of the statement, so the file is complete before the
// next read; an existing file is replaced.
void WriteJson(const fs::path& path, const nlohmann::json& value) { std::ofstream(path) << value.dump(2); }

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// `plunge validate ARGS...` as the command line reads it.
Outcome Validate(const std::vector<std::string>& args) {
    const test::CommandLineWords line("validate", args);
    // Words the parser refuses never reach the command: the refusal text becomes err, with code 2.
    if (!line.options) return {2, "", line.refusal};
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunValidateCommand(line.options->validate, kAssets, out, err);
    return {code, out.str(), err.str()};
}

class ValidateCommandTest : public testing::Test {
protected:
    // clears.json is not copied, so the directory starts without clearing scripts and a test that
    // wants them writes its own.
    void SetUp() override {
        fs::copy_file(kAssets / "settings.json", dir.Path() / "settings.json");
        fs::copy_file(kAssets / "stages.json", dir.Path() / "stages.json");
        fs::copy_file(kAssets / "looks.json", dir.Path() / "looks.json");
    }
    test::TempDir dir;
};

TEST_F(ValidateCommandTest, ShippedAssetsAreClean) {
    const Outcome run = Validate({});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("assets ok: "), std::string::npos);
}

TEST_F(ValidateCommandTest, ClearingScriptsAreOptionalButCheckedWhenGiven) {
    const Outcome none = Validate({dir.Path().string()});
    EXPECT_EQ(none.code, 0) << none.err;
    EXPECT_NE(none.out.find("stages, 0 clearing scripts"), std::string::npos) << none.out;

    nlohmann::json clears = ReadJson(kAssets / "clears.json");
    // Two faults go in at once: a key that belongs to no stage and a value below the range. After
    // the second is repaired, the first alone must still fail the run, a check that needs
    // stages.json as well as the script file.
    clears["stages"][0]["key"] = 400;
    clears["stages"][1]["windows"]["dive"]["low"] = -3;
    WriteJson(dir.Path() / "clears.json", clears);
    const Outcome bad = Validate({dir.Path().string()});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("clears.json: stages[1].windows.dive.low: expected an integer from 0 to 3600"), std::string::npos)
        << bad.err;
    clears["stages"][1]["windows"]["dive"]["low"] = 0;
    WriteJson(dir.Path() / "clears.json", clears);
    const Outcome stale = Validate({dir.Path().string()});
    EXPECT_EQ(stale.code, 1);
    EXPECT_NE(stale.err.find("clears.json: script of stage 400: expected the key of a stage of"), std::string::npos) << stale.err;
}

TEST_F(ValidateCommandTest, KeyRepeatIsAnError) {
    nlohmann::json stages = ReadJson(dir.Path() / "stages.json");
    // Key 1 is already held by stages[1] of the same map; the later holder is reported and the
    // message points back to the earlier one.
    stages["maps"][0]["stages"][2]["key"] = 1;
    WriteJson(dir.Path() / "stages.json", stages);
    const Outcome run = Validate({dir.Path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("stages.json: maps[0].stages[2].key: expected a key of its own, 1 is already the key of maps[0].stages[1]"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(ValidateCommandTest, EachBrokenFileGivesItsOwnLine) {
    nlohmann::json settings = ReadJson(dir.Path() / "settings.json");
    settings["gameSettings"]["jumpForce"] = "fast";
    WriteJson(dir.Path() / "settings.json", settings);
    std::ofstream(dir.Path() / "stages.json") << "{ not json";
    const Outcome run = Validate({dir.Path().string()});
    EXPECT_EQ(run.code, 1);
    const std::string settingsFile = (dir.Path() / "settings.json").string();
    // Exact equality shows that a fault in the settings does not stop the check of stages.json,
    // and that the settings come first.
    EXPECT_EQ(run.err, settingsFile + ": gameSettings.jumpForce: expected a number above 0 and at most 100, got a text\n" +
                           (dir.Path() / "stages.json").string() +
                           ":1:4: not valid JSON: syntax error while parsing object key - invalid literal; expected string literal\n");
}

TEST_F(ValidateCommandTest, ALinkThatIsNoWebAddressIsRefusedNamingTheField) {
    nlohmann::json settings = ReadJson(dir.Path() / "settings.json");
    settings["lobby"]["socialUrl"] = "javascript:alert(1)";
    WriteJson(dir.Path() / "settings.json", settings);
    const Outcome run = Validate({dir.Path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, (dir.Path() / "settings.json").string() +
                           ": lobby.socialUrl: expected an http:// or https:// address of at most 2048 characters, without "
                           "spaces, got \"javascript:alert(1)\"\n");
}

TEST_F(ValidateCommandTest, JsonSaysWhetherTheFilesAreCleanAndWhy) {
    const Outcome clean = Validate({"--json", dir.Path().string()});
    EXPECT_EQ(clean.code, 0) << clean.err;
    const nlohmann::json ok = nlohmann::json::parse(clean.out);
    EXPECT_EQ(ok["dir"], dir.Path().string());
    EXPECT_EQ(ok["ok"], true);
    EXPECT_EQ(ok["errors"], nlohmann::json::array());
    EXPECT_GT(ok["maps"].get<int>(), 0);
    EXPECT_GT(ok["stages"].get<int>(), ok["maps"].get<int>());

    std::ofstream(dir.Path() / "stages.json") << "{ not json";
    const Outcome broken = Validate({dir.Path().string(), "--json"});
    EXPECT_EQ(broken.code, 1);
    // One newline means the whole report is a single line, so it can be read line by line.
    EXPECT_EQ(std::count(broken.out.begin(), broken.out.end(), '\n'), 1) << broken.out;
    const nlohmann::json bad = nlohmann::json::parse(broken.out);
    EXPECT_EQ(bad["ok"], false);
    ASSERT_EQ(bad["errors"].size(), 1u) << broken.out;
    EXPECT_NE(bad["errors"][0].get<std::string>().find("stages.json:1:4: not valid JSON"), std::string::npos) << broken.out;
    // The stage count is left out when stages.json could not be parsed; err repeats the listed
    // message as plain text.
    EXPECT_FALSE(bad.contains("stages"));
    EXPECT_EQ(broken.err, bad["errors"][0].get<std::string>() + "\n");
}

TEST_F(ValidateCommandTest, EveryMapNeedsALook) {
    nlohmann::json looks = ReadJson(dir.Path() / "looks.json");
    looks["maps"].erase(looks["maps"].size() - 1);
    WriteJson(dir.Path() / "looks.json", looks);
    // Taken after the erase, the size is the index of the missing entry: with 3 looks, 2 remain
    // and maps[2] is the one reported.
    const std::string last = std::to_string(looks["maps"].size());
    const std::string line = (dir.Path() / "looks.json").string() + ": maps[" + last + "]: expected the look of map " + last + " of " +
                             (dir.Path() / "stages.json").string() + ", the list ends before it";
    const Outcome text = Validate({dir.Path().string()});
    EXPECT_EQ(text.code, 1);
    EXPECT_EQ(text.err, line + "\n");
    const Outcome json = Validate({"--json", dir.Path().string()});
    EXPECT_EQ(json.code, 1);
    EXPECT_EQ(nlohmann::json::parse(json.out)["errors"], nlohmann::json::array({line}));
}

TEST_F(ValidateCommandTest, MissingDirectoryAndExtraArguments) {
    const Outcome missing = Validate({(dir.Path() / "nowhere").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("nowhere/settings.json: cannot be read: no such file"), std::string::npos) << missing.err;
    // Two directories are one argument too many, hence 2 and not the 1 of a missing directory.
    EXPECT_EQ(Validate({"a", "b"}).code, 2);
}

}  // namespace
}  // namespace plunge
