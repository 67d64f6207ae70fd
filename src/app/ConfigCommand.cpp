#include "app/ConfigCommand.h"

#include "engine/ads/HouseAdMode.h"
#include "engine/settings/DeploymentSettings.h"
#include "engine/settings/SecretText.h"
#include "engine/settings/SettingInfo.h"
#include "engine/settings/SettingsError.h"
#include "engine/text/Quoted.h"

#include <iomanip>
#include <ostream>
#include <stdexcept>

namespace plunge {

const std::string_view ConfigUsage = R"(usage: plunge [--data-dir DIR] [--config FILE] config
Prints the config file read, then one line per deployment setting:
  FIELD  SOURCE  VALUE
SOURCE is the environment variable that gave it, "file", or "unset" (that service runs locally).
A last line shows the house-ad mode of PLUNGE_ADS, checked as a run checks it.
Keys are masked (first two characters and the length), as are an address's user and query.
A setting of the wrong format shows "invalid" and is explained on standard error.
Exit status: 0 all given settings are well-formed, 2 wrong usage, a broken file or a bad setting.
)";

namespace {

constexpr int ExitDone = 0;
constexpr int ExitBad = 2;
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

std::string Shown(const SettingInfo& info, const DeploymentSettings& settings) {
    const std::optional<std::string>& raw = settings.Raw(info.id);
    if (!raw) return "(local mode)";
    if (!settings.IsValid(info.id)) return "invalid: " + DescribeHidden(*raw);
    if (info.secret) return Masked(*raw);
    if (info.IsAddress()) return MaskedAddress(*raw);
    return *raw;
}

// The run's own parser of PLUNGE_ADS, so config and the run never disagree.
std::optional<std::string> AdModeProblem(const EnvLookup& env) {
    try {
        HouseAdModeFromEnvironment(env);
        return std::nullopt;
    } catch (const std::invalid_argument& error) {
        return std::string(error.what());
    }
}

std::string AdModeText(const EnvLookup& env) {
    const std::optional<std::string> value = env(kHouseAdModeVariable);
    return value && !value->empty() ? *value : "normal";
}

}  // namespace

int RunConfigCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                     const std::optional<std::filesystem::path>& configFile, const EnvLookup& env, std::ostream& out,
                     std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << ConfigUsage;
        return ExitDone;
    }
    if (!args.empty()) {
        err << "config: takes nothing, got " << Quoted(args[0]) << " (see plunge config --help)\n";
        return ExitBad;
    }
    std::optional<DeploymentSettings> settings;
    try {
        settings = DeploymentSettings::Load(configFile, dataDir, env);
    } catch (const SettingsError& error) {
        err << "config: " << error.what() << '\n';
        return ExitBad;
    }
    const auto& fileRead = settings->FileRead();
    out << "config file: "
        << (fileRead ? fileRead->string() : "none (" + (dataDir / DeploymentSettings::DefaultFileName).string() + " does not exist)")
        << '\n';
    for (const SettingInfo& info : AllSettings()) {
        out << std::left << std::setw(FieldWidth) << info.field << std::setw(SourceWidth)
            << SourceText(info, settings->Source(info.id)) << Shown(info, *settings) << '\n';
    }
    std::vector<std::string> problems = settings->Problems();
    const std::optional<std::string> adMode = AdModeProblem(env);
    out << std::left << std::setw(FieldWidth) << "ads" << std::setw(SourceWidth)
        << (env(kHouseAdModeVariable).value_or("").empty() ? "unset" : std::string(kHouseAdModeVariable))
        << (adMode ? "invalid" : AdModeText(env)) << '\n';
    if (adMode) problems.push_back(*adMode);
    for (const std::string& problem : problems) err << "config: " << problem << '\n';
    return problems.empty() ? ExitDone : ExitBad;
}

}  // namespace plunge
