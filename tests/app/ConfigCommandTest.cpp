/*
 * Runs the config command in process and checks what it prints about each setting: where the value
 * came from, the value with its secret parts masked, and whether it is valid. A temporary
 * directory plays the data directory, where plunge.json is picked up, and a map plays the
 * environment. The listing goes to the output stream and the explanations to the error stream,
 * with status 0 when all is valid and 2 otherwise. The same facts are checked as text and as JSON.
 */
#include "support/CommandLineWords.h"
#include "app/ConfigCommand.h"
#include "engine/ads/HouseAdMode.h"
#include "engine/settings/SettingId.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plunge {
namespace {

// The listing may show the first two characters and the length, nothing else. The long run of one
// letter makes a leak easy to find: ten of them in a row in the output can only come from the key.
const std::string SdkKey = "Qz" + std::string(80, 'k') + "-_90";  // 86
// Two visible characters and 30 hidden ones give the 32 characters that the expected listing
// reports.
const std::string AttributionKey = "XY" + std::string(30, '7');

struct ConfigRun {
    int status = 0;
    std::string out;
    std::string err;
};

// The directory is new for each test, so a plunge.json written by one test is not seen by another.
class ConfigCommandTest : public ::testing::Test {
protected:
    test::TempDir dir;

    // Takes the words after `config` through the real parser, then runs the command on the result.
    // With no file argument the command falls back on plunge.json in the data directory.
    ConfigRun Config(const std::map<std::string, std::string, std::less<>>& env,
                     const std::vector<std::string>& args = {}, const std::optional<std::filesystem::path>& file = {}) {
        const test::CommandLineWords line("config", args);
        // A line that the parser refuses comes back as status 2 with the refusal as its error text
        // and no output, so tests read bad usage and bad settings in the same way.
        if (!line.options) return {2, "", line.refusal};
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunConfigCommand(line.options->config, dir.Path(), file, FixedEnvironment(env), out, err);
        return {status, out.str(), err.str()};
    }
};

TEST_F(ConfigCommandTest, PrintsEverySettingWithKeysMasked) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the command reads it.
    std::ofstream(dir.Path() / "plunge.json") << R"({"attribution_key": ")" << AttributionKey << R"("})";
    const ConfigRun run = Config({{"PLUNGE_AD_SDK_KEY", SdkKey},
                                  {"PLUNGE_AD_INTERSTITIAL_UNIT", "0123456789abcdef"},
                                  {"PLUNGE_ANALYTICS_URL", "https://user:pw@events.example.test/v1?token=abc"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The search starts at the third character, because the first two are meant to be shown.
    EXPECT_EQ(run.out.find(SdkKey.substr(2, 10)), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(AttributionKey.substr(2, 10)), std::string::npos) << run.out;
    // The URL carries a password and a query. Both must be gone from the output, while the host
    // and the path stay readable.
    EXPECT_EQ(run.out.find("pw"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("token"), std::string::npos) << run.out;
    // The columns are the setting, its source and its value. The source is the variable's name,
    // `file` or `unset`. Each column is two spaces wider than its longest entry, so a longer
    // setting name shifts every row. A unit id such as 0123456789abcdef is not masked.
    const std::vector<std::string> expected = {
        "config file: " + (dir.Path() / "plunge.json").string(),
        "ad_sdk_key            PLUNGE_AD_SDK_KEY            Qz****** (86 characters)",
        "ad_interstitial_unit  PLUNGE_AD_INTERSTITIAL_UNIT  0123456789abcdef",
        "ad_rewarded_unit      unset                        (local mode)",
        "ad_banner_unit        unset                        (local mode)",
        "attribution_key       file                         XY****** (32 characters)",
        "remote_settings_url   unset                        (local mode)",
        "analytics_url         PLUNGE_ANALYTICS_URL         https://***@events.example.test/v1?***",
        "attribution_url       unset                        (local mode)",
        "ad_promise            unset                        off: interstitials follow the stored interval alone",
        "share_url             unset                        (local mode)",
        "ads                   unset                        normal",
    };
    // The whole output is compared, so a row that is added, dropped or moved fails here until the
    // list above follows.
    std::string joined;
    for (const std::string& line : expected) joined += line + "\n";
    EXPECT_EQ(run.out, joined);
}

TEST_F(ConfigCommandTest, JsonGivesEverySettingMaskedAndTheAdMode) {
    std::ofstream(dir.Path() / "plunge.json") << R"({"attribution_key": ")" << AttributionKey << R"("})";
    const ConfigRun run = Config({{"PLUNGE_AD_SDK_KEY", SdkKey},
                                  {"PLUNGE_ANALYTICS_URL", "https://user:pw@events.example.test/v1?token=abc"},
                                  {"PLUNGE_ADS", "fail-load"}},
                                 {"--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The JSON is one line with a newline at its end, which lets a script read it line by line.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["config_file"], (dir.Path() / "plunge.json").string());
    // The count ties the output to SettingCount, so a setting cannot be left out. The test below
    // compares just four of them in full.
    ASSERT_EQ(json["settings"].size(), SettingCount) << run.out;
    const nlohmann::json expected = nlohmann::json::parse(R"json([
        {"field": "ad_sdk_key", "variable": "PLUNGE_AD_SDK_KEY", "source": "PLUNGE_AD_SDK_KEY",
         "value": "Qz****** (86 characters)", "valid": true},
        {"field": "ad_rewarded_unit", "variable": "PLUNGE_AD_REWARDED_UNIT", "source": "unset", "value": null,
         "valid": true},
        {"field": "attribution_key", "variable": "PLUNGE_ATTRIBUTION_KEY", "source": "file",
         "value": "XY****** (32 characters)", "valid": true},
        {"field": "analytics_url", "variable": "PLUNGE_ANALYTICS_URL", "source": "PLUNGE_ANALYTICS_URL",
         "value": "https://***@events.example.test/v1?***", "valid": true}])json");
    // Each expected object has to occur whole somewhere in the array, so its position is free but
    // each of its fields counts.
    for (const nlohmann::json& setting : expected) {
        EXPECT_NE(std::find(json["settings"].begin(), json["settings"].end(), setting), json["settings"].end()) << setting;
    }
    EXPECT_EQ(json["ads"], nlohmann::json::parse(R"({"variable": "PLUNGE_ADS", "source": "PLUNGE_ADS", "mode": "fail-load",
                                                     "valid": true})"));
    EXPECT_EQ(json["problems"], nlohmann::json::array());

    // With the file gone the attribution key is unset again, and config_file must be null rather
    // than a path that does not exist.
    std::filesystem::remove(dir.Path() / "plunge.json");
    // The key has 2 + 20 = 22 characters, which is too short to be valid, and the ad mode is not
    // one of the known words. That makes two problems.
    const ConfigRun bad = Config({{"PLUNGE_AD_SDK_KEY", "Qz" + std::string(20, 'm')}, {"PLUNGE_ADS", "sometimes"}}, {"--json"});
    EXPECT_EQ(bad.status, 2);
    // The output is still complete JSON when the status is 2, so a caller can read what was wrong
    // from it.
    const nlohmann::json broken = nlohmann::json::parse(bad.out);
    EXPECT_EQ(broken["config_file"], nullptr);
    EXPECT_EQ(broken["settings"][0]["valid"], false);
    EXPECT_EQ(broken["settings"][0]["value"], "invalid: 22 characters starting with 'Qz'");
    EXPECT_EQ(broken["ads"]["valid"], false);
    EXPECT_EQ(broken["ads"]["mode"], nullptr);
    EXPECT_EQ(broken["problems"].size(), 2u) << bad.out;
    // The problems are also written to the error stream, one line for each.
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 2) << bad.err;
}

// An invalid key is likely a real one pasted badly, so its report gives the length and the first
// two characters and no more.
TEST_F(ConfigCommandTest, ABadSettingIsListedAndExplainedWithoutItsValue) {
    const std::string badKey = "Qz" + std::string(20, 'm');
    const ConfigRun run = Config({{"PLUNGE_AD_SDK_KEY", badKey}});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("invalid: 22 characters starting with 'Qz'"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("PLUNGE_AD_SDK_KEY"), std::string::npos) << run.err;
    // Both streams are searched together, since the listing and the explanation each describe the
    // key.
    EXPECT_EQ((run.out + run.err).find("mmm"), std::string::npos);
}

// Config reads PLUNGE_ADS with the run's parser: what the run refuses, config refuses too.
TEST_F(ConfigCommandTest, AdModeIsCheckedAsTheRunChecksIt) {
    // The words must match exactly: other capitals, a space at either end or an underscore are
    // refused. So is `normal`, which the listing prints when the variable is unset but which is
    // not accepted as a value.
    for (const char* bad : {"FAIL-LOAD", "Fail-Display", "fail-load ", " never-init", "fail_load", "normal"}) {
        const ConfigRun run = Config({{"PLUNGE_ADS", bad}});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.out.find("ads                   PLUNGE_ADS                   invalid"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("config: PLUNGE_ADS must be fail-load, fail-display or never-init"), std::string::npos)
            << run.err;
        // Gives the same word to the parser itself, so the two cannot drift apart without failing
        // here.
        EXPECT_THROW(ParseHouseAdMode(std::string(bad)), std::invalid_argument) << bad;
    }
    const ConfigRun good = Config({{"PLUNGE_ADS", "never-init"}});
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_NE(good.out.find("ads                   PLUNGE_ADS                   never-init"), std::string::npos) << good.out;

    // The value holds an escape sequence and a newline. The error has to quote them as visible
    // text, or the value could clear the terminal or break the message in two.
    const ConfigRun control = Config({{"PLUNGE_ADS", "fail\x1b[2J\nload"}});
    EXPECT_EQ(control.status, 2);
    EXPECT_NE(control.err.find("\"fail\\x1b[2J\\nload\""), std::string::npos) << control.err;
    EXPECT_EQ(control.err.find('\x1b'), std::string::npos);
}

TEST_F(ConfigCommandTest, ShowsTheAdPromiseInForce) {
    std::ofstream(dir.Path() / "plunge.json") << R"({"ad_promise": "on"})";
    const ConfigRun on = Config({});
    EXPECT_EQ(on.status, 0) << on.err;
    // The row spells out the limits in force, so a change to one of them has to be made both here
    // and in the JSON below.
    EXPECT_NE(on.out.find("ad_promise            file                         on: no interstitial in the first 300 s of "
                          "play since the first start, none within 60 s of the last, none after 3 successes in a "
                          "row, at most one per 3 attempts\n"),
              std::string::npos)
        << on.out;
    const nlohmann::json json = nlohmann::json::parse(Config({}, {"--json"}).out);
    // In JSON the limits are separate numbers with the seconds as floating point, next to a flag
    // that says whether the promise holds.
    EXPECT_EQ(json["ad_promise"], nlohmann::json::parse(R"({"in_force": true, "first_seconds": 300.0, "gap_seconds": 60.0,
                                                             "streak": 3, "attempts_per_ad": 3})"));

    // The file still says on, so this also settles the order of precedence between the two
    // sources.
    const ConfigRun off = Config({{"PLUNGE_AD_PROMISE", "off"}}, {"--json"});
    EXPECT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(nlohmann::json::parse(off.out)["ad_promise"]["in_force"], false) << "the variable wins over the file";

    const ConfigRun bad = Config({{"PLUNGE_AD_PROMISE", "yes"}});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("ad_promise            PLUNGE_AD_PROMISE            invalid"), std::string::npos) << bad.out;
    EXPECT_NE(bad.err.find("ad promise (PLUNGE_AD_PROMISE): expected \"on\" or \"off\""), std::string::npos) << bad.err;
}

TEST_F(ConfigCommandTest, NoFileAndBadUsage) {
    const ConfigRun none = Config({});
    EXPECT_EQ(none.status, 0);
    // rfind with position 0 finds the text only at the very start, so this asks that the output
    // begin with these words.
    EXPECT_EQ(none.out.rfind("config file: none (", 0), 0u) << none.out;
    // The command only reports: it must not create the file it looked for.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "plunge.json"));

    const ConfigRun extra = Config({}, {"show"});
    EXPECT_EQ(extra.status, 2);
    EXPECT_EQ(extra.out, "");
    EXPECT_NE(extra.err.find("\"show\""), std::string::npos);

    // A file named on the line has to exist, whereas plunge.json may be absent, as the first run
    // of this test shows.
    const ConfigRun missingFile = Config({}, {}, dir.Path() / "absent.json");
    EXPECT_EQ(missingFile.status, 2);
    EXPECT_NE(missingFile.err.find("absent.json"), std::string::npos) << missingFile.err;
}

}  // namespace
}  // namespace plunge
