#include "engine/settings/DeploymentSettings.h"
#include "engine/settings/SettingInfo.h"
#include "engine/settings/SettingsError.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace plunge {
namespace {

const std::string SdkKey = "Ab3_-" + std::string(76, 'x') + "Z9_-q";  // 86
const std::string UnitId = "0123456789abcdef";
const std::string AttributionKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

class SettingsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::map<std::string, std::string, std::less<>> env;

    DeploymentSettings Load(const std::optional<std::filesystem::path>& file = std::nullopt) {
        return DeploymentSettings::Load(file, dir.Path(), FixedEnvironment(env));
    }
    std::filesystem::path WriteConfig(const std::string& text, const std::string& name = "plunge.json") {
        const std::filesystem::path file = dir.Path() / name;
        std::ofstream(file) << text;
        return file;
    }
    std::string LoadError(const std::optional<std::filesystem::path>& file = std::nullopt) {
        try {
            Load(file);
        } catch (const SettingsError& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(SettingsTest, NothingGivenMeansEverythingMissingAndNoProblem) {
    const DeploymentSettings settings = Load();
    EXPECT_EQ(settings.Missing().size(), SettingCount);
    EXPECT_TRUE(settings.Problems().empty());
    EXPECT_NO_THROW(settings.Check());
    EXPECT_FALSE(settings.FileRead());
    EXPECT_FALSE(settings.Get(SettingId::AdSdkKey));
}

TEST_F(SettingsTest, WellFormedValuesOfEveryKindAreAccepted) {
    env = {{"PLUNGE_AD_SDK_KEY", SdkKey},
           {"PLUNGE_AD_INTERSTITIAL_UNIT", UnitId},
           {"PLUNGE_AD_REWARDED_UNIT", "ffffffffffffffff"},
           {"PLUNGE_AD_BANNER_UNIT", "0000000000000000"},
           {"PLUNGE_ATTRIBUTION_KEY", AttributionKey},
           {"PLUNGE_REMOTE_SETTINGS_URL", "https://config.example.test/plunge.json"},
           {"PLUNGE_ANALYTICS_URL", "http://127.0.0.1:8080/events"},
           {"PLUNGE_ATTRIBUTION_URL", "HTTPS://attr.example.test"},
           {"PLUNGE_AD_PROMISE", "on"},
           {"PLUNGE_SHARE_URL", "https://dive.example.test/play/"}};
    const DeploymentSettings settings = Load();
    EXPECT_TRUE(settings.Problems().empty()) << settings.Problems().front();
    EXPECT_TRUE(settings.Missing().empty());
    EXPECT_EQ(settings.Get(SettingId::ShareUrl), "https://dive.example.test/play/");
    EXPECT_EQ(settings.Get(SettingId::AdSdkKey), SdkKey);
    EXPECT_EQ(settings.Get(SettingId::AnalyticsUrl), "http://127.0.0.1:8080/events");
    EXPECT_EQ(settings.Source(SettingId::BannerUnit), SettingSource::Environment);
}

struct BadValue {
    std::string variable;
    std::string value;
    std::string expected;  // in the message
};

TEST_F(SettingsTest, ABadValueNamesTheSettingAndTheFormatButNeverTheValue) {
    const std::vector<BadValue> cases = {
        {"PLUNGE_AD_SDK_KEY", SdkKey.substr(1), "86 characters"},
        {"PLUNGE_AD_SDK_KEY", SdkKey.substr(0, 85) + "!", "letters, digits, '-' and '_'"},
        {"PLUNGE_AD_SDK_KEY", SdkKey + " ", "white space"},
        {"PLUNGE_AD_INTERSTITIAL_UNIT", "0123456789ABCDEF", "16 lower-case hexadecimal digits"},
        {"PLUNGE_AD_REWARDED_UNIT", "0123456789abcde", "16 lower-case hexadecimal digits"},
        {"PLUNGE_AD_BANNER_UNIT", "0123456789abcdeg", "banner ad unit"},
        {"PLUNGE_ATTRIBUTION_KEY", "abcdefghijklmnopqrstuvwxyz012345", "32 upper-case letters and digits"},
        {"PLUNGE_ATTRIBUTION_KEY", AttributionKey + "6", "got 33 characters"},
        {"PLUNGE_REMOTE_SETTINGS_URL", "ftp://files.example.test/config", "http:// or https://"},
        {"PLUNGE_ANALYTICS_URL", "https://", "with a host"},
        {"PLUNGE_ATTRIBUTION_URL", "https://attr.example.test/a b", "attribution endpoint"},
        {"PLUNGE_AD_PROMISE", "ON ", "\"on\" or \"off\""},
        {"PLUNGE_SHARE_URL", "javascript:alert(1)", "address of shared dives"},
    };
    for (const BadValue& c : cases) {
        env = {{c.variable, c.value}};
        const DeploymentSettings settings = Load();
        ASSERT_EQ(settings.Problems().size(), 1u) << c.variable;
        const std::string message = settings.Problems().front();
        EXPECT_NE(message.find(c.variable), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(c.value.size()) + " characters"), std::string::npos) << message;
        // What it says of the value: no piece of it longer than the two characters it may start with.
        const std::string said = message.substr(message.find(", got "));
        for (size_t i = 0; i + 3 <= c.value.size(); ++i) {
            ASSERT_EQ(said.find(c.value.substr(i, 3)), std::string::npos) << message << " holds part of the value";
        }
        EXPECT_EQ(said.find(c.value), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        EXPECT_FALSE(settings.Get(SettingId::AdSdkKey));
        EXPECT_THROW(settings.Check(), SettingsError);
    }
}

TEST_F(SettingsTest, TheEnvironmentWinsOverTheFile) {
    WriteConfig(R"({"ad_sdk_key": ")" + SdkKey + R"(", "ad_banner_unit": "aaaaaaaaaaaaaaaa",
                    "analytics_url": "https://file.example.test", "attribution_key": null})");
    env = {{"PLUNGE_AD_BANNER_UNIT", "bbbbbbbbbbbbbbbb"}, {"PLUNGE_ANALYTICS_URL", ""}};
    const DeploymentSettings settings = Load();
    EXPECT_EQ(settings.FileRead(), dir.Path() / "plunge.json");
    EXPECT_EQ(settings.Get(SettingId::AdSdkKey), SdkKey);
    EXPECT_EQ(settings.Source(SettingId::AdSdkKey), SettingSource::File);
    EXPECT_EQ(settings.Get(SettingId::BannerUnit), "bbbbbbbbbbbbbbbb");
    EXPECT_EQ(settings.Source(SettingId::BannerUnit), SettingSource::Environment);
    EXPECT_EQ(settings.Get(SettingId::AnalyticsUrl), "https://file.example.test") << "an empty variable is unset";
    EXPECT_EQ(settings.Source(SettingId::AttributionKey), SettingSource::Unset);
    const std::vector<SettingId> missing = settings.Missing();
    EXPECT_EQ(missing.size(), SettingCount - 3);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), SettingId::AttributionKey), 1);
}

TEST_F(SettingsTest, ABadValueInTheFileNamesTheFileAndField) {
    WriteConfig(R"({"attribution_key": "lowercase-secret-value-0123456"})");
    const std::string message = Load().Problems().at(0);
    EXPECT_NE(message.find("plunge.json field attribution_key"), std::string::npos) << message;
    EXPECT_EQ(message.find("secret"), std::string::npos) << message;
}

TEST_F(SettingsTest, AnExplicitConfigFileReplacesTheDefaultOne) {
    WriteConfig(R"({"ad_banner_unit": "aaaaaaaaaaaaaaaa"})");
    const auto other = WriteConfig(R"({"ad_rewarded_unit": "cccccccccccccccc"})", "deploy.json");
    const DeploymentSettings settings = Load(other);
    EXPECT_EQ(settings.FileRead(), other);
    EXPECT_FALSE(settings.Get(SettingId::BannerUnit));
    EXPECT_EQ(settings.Get(SettingId::RewardedUnit), "cccccccccccccccc");
}

struct BrokenFile {
    std::string text;
    std::string expected;
};

TEST_F(SettingsTest, ABrokenFileNamesTheFileAndWhatIsWrongWithoutItsText) {
    const std::vector<BrokenFile> cases = {
        {"{\"ad_sdk_key\": \"SECRETSECRET", "plunge.json:1:29: not valid JSON"},
        {"{\n  \"ad_banner_unit\": \"aaaaaaaaaaaaaaaa\",\n  SECRET\n}", "plunge.json:3:3: not valid JSON"},
        {"[\"SECRETSECRET\"]", "plunge.json: must be a JSON object"},
        {R"({"ad_banner_unit": 12})", "field ad_banner_unit must be a string, not number"},
        {R"({"ad_sdk_key": {"value": "SECRETSECRET"}})", "field ad_sdk_key must be a string, not object"},
        {R"({"ad_sdk_kee": "SECRETSECRET"})", "unknown field 'ad_sdk_kee'"},
        // A key pasted where a field name goes is described, never shown.
        {R"({"SECRETSECRETSECRETSECRETSECRET12": "x"})", "unknown field of 32 characters starting with 'SE'"},
        {R"({"secretsecretsecretsecretsecretsecret": "x"})", "unknown field of 36 characters starting with 'se'"},
        {R"({"0123456789abcdef": "x"})", "unknown field of 16 characters starting with '01'"},
        {"{\"SECRET\\u001b[2J\": \"x\"}", "unknown field of 10 characters starting with 'SE'"},
    };
    for (const BrokenFile& c : cases) {
        WriteConfig(c.text);
        const std::string message = LoadError();
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_NE(message.find((dir.Path() / "plunge.json").string()), std::string::npos) << message;
        EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
    }
}

TEST_F(SettingsTest, AnAddressSchemeIsReadInAnyCaseAndGivenInLowerCase) {
    env = {{"PLUNGE_REMOTE_SETTINGS_URL", "HTTP://127.0.0.1:8080/Settings"},
           {"PLUNGE_ANALYTICS_URL", "hTTpS://events.example.test/V1"}};
    const DeploymentSettings settings = Load();
    EXPECT_TRUE(settings.Problems().empty()) << settings.Problems().front();
    EXPECT_EQ(settings.Get(SettingId::RemoteSettingsUrl), "http://127.0.0.1:8080/Settings");
    EXPECT_EQ(settings.Get(SettingId::AnalyticsUrl), "https://events.example.test/V1");
    EXPECT_EQ(settings.Raw(SettingId::AnalyticsUrl), "hTTpS://events.example.test/V1");
}

TEST_F(SettingsTest, AKeyNeverGoesOverPlainHttpToARemoteHost) {
    struct Case {
        std::map<std::string, std::string, std::less<>> env;
        bool refused;
        std::string named;
    };
    const Case cases[] = {
        {{{"PLUNGE_ATTRIBUTION_KEY", AttributionKey}, {"PLUNGE_ATTRIBUTION_URL", "http://attr.example.test/v1"}}, true,
         "attribution endpoint (PLUNGE_ATTRIBUTION_URL): plain http:// to a remote host would send the attribution API key"},
        {{{"PLUNGE_ATTRIBUTION_KEY", AttributionKey}, {"PLUNGE_ATTRIBUTION_URL", "HTTP://10.0.0.1/v1"}}, true, "attribution API key"},
        {{{"PLUNGE_ATTRIBUTION_KEY", AttributionKey}, {"PLUNGE_ATTRIBUTION_URL", "http://127.0.0.2:9/v1"}}, false, ""},
        {{{"PLUNGE_ATTRIBUTION_KEY", AttributionKey}, {"PLUNGE_ATTRIBUTION_URL", "http://localhost/v1"}}, false, ""},
        {{{"PLUNGE_ATTRIBUTION_KEY", AttributionKey}, {"PLUNGE_ATTRIBUTION_URL", "http://[::1]:80/v1"}}, false, ""},
        {{{"PLUNGE_ATTRIBUTION_KEY", AttributionKey}, {"PLUNGE_ATTRIBUTION_URL", "http://127.0.0.1.example.test/"}}, true, "attribution API key"},
        {{{"PLUNGE_ATTRIBUTION_KEY", AttributionKey}, {"PLUNGE_ATTRIBUTION_URL", "https://attr.example.test/v1"}}, false, ""},
        {{{"PLUNGE_ATTRIBUTION_URL", "http://attr.example.test/v1"}}, false, ""},
        {{{"PLUNGE_ANALYTICS_URL", "http://user:SECRETPW@events.example.test/"}}, true,
         "analytics endpoint (PLUNGE_ANALYTICS_URL): plain http:// to a remote host would send the password in the address"},
        {{{"PLUNGE_ANALYTICS_URL", "http://events.example.test/"}}, false, ""},
    };
    for (const Case& c : cases) {
        env = c.env;
        const std::vector<std::string> problems = Load().Problems();
        ASSERT_EQ(problems.size(), c.refused ? 1u : 0u) << (problems.empty() ? "" : problems.front());
        if (!c.refused) continue;
        EXPECT_NE(problems[0].find(c.named), std::string::npos) << problems[0];
        EXPECT_EQ(problems[0].find("SECRETPW"), std::string::npos) << problems[0];
        EXPECT_EQ(problems[0].find(AttributionKey), std::string::npos) << problems[0];
    }
}

TEST_F(SettingsTest, AMissingExplicitFileIsAnErrorButAMissingDefaultIsNot) {
    EXPECT_NE(LoadError(dir.Path() / "nope.json").find("nope.json: cannot read"), std::string::npos);
    EXPECT_EQ(LoadError(), "no error");
}

}  // namespace
}  // namespace plunge
