#include "engine/settings/DeploymentSettings.h"

#include "engine/io/BoundedFile.h"
#include "engine/io/JsonText.h"
#include "engine/settings/SecretText.h"
#include "engine/settings/SettingInfo.h"
#include "engine/settings/SettingsError.h"

namespace plunge {
namespace {

std::string KnownFields() {
    std::string fields;
    for (const SettingInfo& info : AllSettings()) fields += (fields.empty() ? "" : ", ") + std::string(info.field);
    return fields;
}

const SettingInfo* FieldNamed(std::string_view field) {
    for (const SettingInfo& info : AllSettings()) {
        if (info.field == field) return &info;
    }
    return nullptr;
}

std::string Origin(const SettingInfo& info, SettingSource source, const std::optional<std::filesystem::path>& file) {
    if (source == SettingSource::Environment) return std::string(info.variable);
    return (file ? file->string() : std::string("the config file")) + " field " + std::string(info.field);
}

}  // namespace

DeploymentSettings DeploymentSettings::Load(const std::optional<std::filesystem::path>& configFile,
                                            const std::filesystem::path& dataDir, const EnvLookup& env) {
    DeploymentSettings settings;
    if (configFile) {
        settings.ReadFile(*configFile);
    } else {
        const std::filesystem::path defaultFile = dataDir / DefaultFileName;
        std::error_code ignored;
        if (std::filesystem::exists(defaultFile, ignored)) settings.ReadFile(defaultFile);
    }
    for (const SettingInfo& info : AllSettings()) {
        std::optional<std::string> value = env(info.variable);
        if (!value || value->empty()) continue;
        Setting& slot = settings._settings[static_cast<size_t>(info.id)];
        slot.value = std::move(value);
        slot.source = SettingSource::Environment;
    }
    for (const SettingInfo& info : AllSettings()) {
        Setting& slot = settings._settings[static_cast<size_t>(info.id)];
        if (!slot.value || info.Accepts(*slot.value)) continue;
        slot.problem = std::string(info.title) + " (" + Origin(info, slot.source, settings._fileRead) +
                       "): expected " + std::string(info.expected) + ", got " + DescribeHidden(*slot.value);
    }
    return settings;
}

void DeploymentSettings::ReadFile(const std::filesystem::path& file) {
    const BoundedFile::Contents contents = BoundedFile::Read(file, kMaxFileBytes);
    if (!contents.Ok()) throw SettingsError(file.string() + ": cannot read the config file: " + contents.reason);
    // The parser's reason never quotes the text, which may hold a key.
    JsonText::Parsed<nlohmann::json> parsed = JsonText::Parse(contents.text, file.string());
    if (!parsed.Ok()) throw SettingsError(parsed.error);
    const nlohmann::json root = std::move(parsed.value);
    if (!root.is_object()) throw SettingsError(file.string() + ": must be a JSON object of settings");
    for (const auto& [field, value] : root.items()) {
        const SettingInfo* info = FieldNamed(field);
        if (info == nullptr) {
            throw SettingsError(file.string() + ": unknown field '" + field + "' (known: " + KnownFields() + ")");
        }
        if (value.is_null()) continue;
        if (!value.is_string()) {
            throw SettingsError(file.string() + ": field " + field + " must be a string, not " + value.type_name());
        }
        Setting& slot = _settings[static_cast<size_t>(info->id)];
        slot.value = value.get<std::string>();
        slot.source = SettingSource::File;
    }
    _fileRead = file;
}

std::optional<std::string> DeploymentSettings::Get(SettingId id) const {
    const Setting& slot = Slot(id);
    if (!slot.problem.empty()) return std::nullopt;
    return slot.value;
}

std::vector<std::string> DeploymentSettings::Problems() const {
    std::vector<std::string> problems;
    for (const Setting& slot : _settings) {
        if (!slot.problem.empty()) problems.push_back(slot.problem);
    }
    return problems;
}

void DeploymentSettings::Check() const {
    const std::vector<std::string> problems = Problems();
    if (!problems.empty()) throw SettingsError(problems.front());
}

std::vector<SettingId> DeploymentSettings::Missing() const {
    std::vector<SettingId> missing;
    for (const SettingInfo& info : AllSettings()) {
        if (!Slot(info.id).value) missing.push_back(info.id);
    }
    return missing;
}

}  // namespace plunge
