/*
 * Reports the deployment settings and the ads mode as aligned text or as JSON, and turns their
 * validity into an exit code. RunConfigCommand loads the settings, gathers the problems and picks
 * one printer. Both printers take a setting's value through Shown, which is where masking is
 * decided, and its origin through SourceText. The ads mode is read straight from the environment
 * lookup, apart from DeploymentSettings, so it has its own helpers and its own validity flag.
 */
#include "app/ConfigCommand.h"

#include "app/JsonOutput.h"
#include "engine/ads/HouseAdMode.h"
#include "engine/settings/DeploymentSettings.h"
#include "engine/settings/SecretText.h"
#include "engine/settings/SettingInfo.h"
#include "engine/settings/SettingsError.h"
#include "services/AdPromise.h"

#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

namespace plunge {

namespace {

constexpr int ExitDone = 0;
constexpr int ExitBad = 2;
// Column widths are minimums: a longer name is printed whole and pushes the rest of its row to the
// right.
constexpr int FieldWidth = 22;
constexpr int SourceWidth = 29;

std::string SourceText(const SettingInfo& info, SettingSource source) {
    switch (source) {
    case SettingSource::Environment: return std::string(info.variable);
    case SettingSource::File: return "file";
    case SettingSource::Unset: return "unset";
    }
    return "unset";
}

bool PromiseInForce(const DeploymentSettings& settings) {
    return settings.Get(SettingId::AdPromise) == std::string(kPromiseOn);
}

// Seconds are cut to whole numbers, so 90.5 would read as 90. The JSON report gives the same
// constants uncut.
std::string PromiseText() {
    const auto whole = [](double seconds) { return std::to_string(static_cast<int>(seconds)); };
    return "on: no interstitial in the first " + whole(AdPromise::kFirstSeconds) +
           " s of play since the first start, none within " + whole(AdPromise::kGapSeconds) +
           " s of the last, none after " + std::to_string(AdPromise::kRewardStreak) +
           " successes in a row, at most one per " + std::to_string(AdPromise::kAttemptsPerAd) + " attempts";
}

// The order of the tests matters. A missing value must be caught before anything dereferences it,
// and a malformed one goes to DescribeHidden even when its setting is not secret. Only a valid
// value that is neither a secret nor an address is shown as it stands.
std::string Shown(const SettingInfo& info, const DeploymentSettings& settings) {
    const std::optional<std::string>& raw = settings.Raw(info.id);
    if (!raw) return "(local mode)";
    if (!settings.IsValid(info.id)) return "invalid: " + DescribeHidden(*raw);
    if (info.secret) return Masked(*raw);
    if (info.IsAddress()) return MaskedAddress(*raw);
    return *raw;
}

// The text's value column: the promise says what it keeps, unset or not.
std::string Row(const SettingInfo& info, const DeploymentSettings& settings) {
    // A malformed promise goes to Shown and reads as invalid; without this test it could pass for
    // a deliberate "off".
    if (info.id != SettingId::AdPromise || !settings.IsValid(info.id)) return Shown(info, settings);
    return PromiseInForce(settings) ? PromiseText() : "off: interstitials follow the stored interval alone";
}

// The run's own parser of PLUNGE_ADS, so config and the run never disagree.
std::optional<std::string> AdModeProblem(const EnvLookup& env) {
    try {
        // The parsed mode is dropped: only whether parsing throws counts. An exception other than
        // invalid_argument passes on to the caller.
        HouseAdModeFromEnvironment(env);
        return std::nullopt;
    } catch (const std::invalid_argument& error) {
        return std::string(error.what());
    }
}

// Returns the variable's text unchecked, so the printers ask adModeValid before calling it. Unset
// and empty both read as "normal", and AdModeSource likewise calls both "unset".
std::string AdModeText(const EnvLookup& env) {
    const std::optional<std::string> value = env(kHouseAdModeVariable);
    return value && !value->empty() ? *value : "normal";
}

std::string AdModeSource(const EnvLookup& env) {
    return env(kHouseAdModeVariable).value_or("").empty() ? "unset" : std::string(kHouseAdModeVariable);
}


void PrintText(const DeploymentSettings& settings, const std::filesystem::path& dataDir, const EnvLookup& env,
               bool adModeValid, std::ostream& out) {
    const auto& fileRead = settings.FileRead();
    out << "config file: "
        << (fileRead ? fileRead->string() : "none (" + (dataDir / DeploymentSettings::DefaultFileName).string() + " does not exist)")
        << '\n';
    for (const SettingInfo& info : AllSettings()) {
        // setw holds for the next item only, so each padded column sets it again; the last column
        // needs none.
        out << std::left << std::setw(FieldWidth) << info.field << std::setw(SourceWidth)
            << SourceText(info, settings.Source(info.id)) << Row(info, settings) << '\n';
    }
    out << std::left << std::setw(FieldWidth) << "ads" << std::setw(SourceWidth) << AdModeSource(env)
        << (adModeValid ? AdModeText(env) : "invalid") << '\n';
}

void PrintJson(const DeploymentSettings& settings, const EnvLookup& env, bool adModeValid,
               const std::vector<std::string>& problems, std::ostream& out) {
    const auto& fileRead = settings.FileRead();
    nlohmann::ordered_json report{{"config_file", fileRead ? nlohmann::ordered_json(fileRead->string()) : nullptr}};
    // `list` refers to an element inside the report. An ordered_json object keeps its members in a
    // vector, so adding another key may move them: finish filling the list before the next key is
    // added.
    nlohmann::ordered_json& list = report["settings"] = nlohmann::ordered_json::array();
    for (const SettingInfo& info : AllSettings()) {
        // An absent setting is written with a null value and counts as valid, where the text
        // report shows "(local mode)". Only a value that was given can be invalid.
        const bool given = settings.Raw(info.id).has_value();
        list.push_back({{"field", info.field},
                        {"variable", info.variable},
                        {"source", SourceText(info, settings.Source(info.id))},
                        {"value", given ? nlohmann::ordered_json(Shown(info, settings)) : nullptr},
                        {"valid", !given || settings.IsValid(info.id)}});
    }
    report["ads"] = {{"variable", kHouseAdModeVariable},
                     {"source", AdModeSource(env)},
                     {"mode", adModeValid ? nlohmann::ordered_json(AdModeText(env)) : nullptr},
                     {"valid", adModeValid}};
    report["ad_promise"] = {{"in_force", PromiseInForce(settings)},
                            {"first_seconds", AdPromise::kFirstSeconds},
                            {"gap_seconds", AdPromise::kGapSeconds},
                            {"streak", AdPromise::kRewardStreak},
                            {"attempts_per_ad", AdPromise::kAttemptsPerAd}};
    report["problems"] = problems;
    // A masked value or a problem may quote bytes that are not UTF-8: they show as U+FFFD.
    out << JsonOutput::Dump(report) << '\n';
}

}  // namespace

int RunConfigCommand(const ConfigRequest& request, const std::filesystem::path& dataDir,
                     const std::optional<std::filesystem::path>& configFile, const EnvLookup& env, std::ostream& out,
                     std::ostream& err) {
    // Optional so that loading can happen inside the try block while the result outlives it. After
    // a SettingsError no report is printed, only the message.
    std::optional<DeploymentSettings> settings;
    try {
        settings = DeploymentSettings::Load(configFile, dataDir, env);
    } catch (const SettingsError& error) {
        err << "config: " << error.what() << '\n';
        return ExitBad;
    }
    std::vector<std::string> problems = settings->Problems();
    const std::optional<std::string> adMode = AdModeProblem(env);
    // Added before printing, so a bad ads mode appears among the JSON problems and also makes the
    // exit code 2.
    if (adMode) problems.push_back(*adMode);
    if (request.json) {
        PrintJson(*settings, env, !adMode, problems, out);
    } else {
        PrintText(*settings, dataDir, env, !adMode, out);
    }
    // Problems go to the error stream in both formats, which keeps the output stream a single JSON
    // document when JSON was asked for.
    for (const std::string& problem : problems) err << "config: " << problem << '\n';
    return problems.empty() ? ExitDone : ExitBad;
}

}  // namespace plunge
