/*
 * Builds the settings in layers: the config file first, then environment variables over it, then a
 * format check of the values that won, and last a check for secrets that would travel over plain
 * http. A config file with a bad structure throws at once from ReadFile, while a bad value only
 * leaves a problem text in its slot. Problems can therefore list them all, Check throws the first,
 * and Get withholds the values concerned. Slots are indexed by SettingId, and the table from
 * AllSettings drives the loops.
 */
#include "engine/settings/DeploymentSettings.h"

#include "engine/http/HttpAddress.h"
#include "engine/io/BoundedFile.h"
#include "engine/io/JsonText.h"
#include "engine/settings/SecretText.h"
#include "engine/settings/SettingInfo.h"
#include "engine/settings/SettingsError.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace plunge {
namespace {

std::string KnownFields() {
    std::string fields;
    for (const SettingInfo& info : AllSettings()) fields += (fields.empty() ? "" : ", ") + std::string(info.field);
    return fields;
}

// The match is exact, including case; null means unknown, which ReadFile turns into an error.
const SettingInfo* FieldNamed(std::string_view field) {
    for (const SettingInfo& info : AllSettings()) {
        if (info.field == field) return &info;
    }
    return nullptr;
}

// Longest field name shown as given; a longer one, or one shaped like a value, may be a pasted key.
constexpr size_t kLongestShownField = 32;

// An unknown field as a message may show it: as given when it reads like a field name,
// described (length and start) when it could be a secret.
std::string ShownField(std::string_view field) {
    const bool nameLike = !field.empty() && field.size() <= kLongestShownField &&
                          std::all_of(field.begin(), field.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
    // A short lower-case word can pass the name test and still be a valid value of some setting,
    // so both tests must agree before it is quoted. "Ab12" fails the first one and is reported as
    // "of 4 characters".
    const bool valueLike = std::any_of(AllSettings().begin(), AllSettings().end(),
                                       [&](const SettingInfo& info) { return info.Accepts(field); });
    if (nameLike && !valueLike) return "'" + std::string(field) + "'";
    return "of " + DescribeHidden(field);
}

// What travels in the clear if `address` is plain http to a remote host; empty when nothing
// secret does.
std::string KeyInTheClear(const SettingInfo& info, const HttpAddress& address, bool attributionKeyGiven) {
    if (address.MayCarryKey()) return {};
    // Tested before the attribution key, so when both would be exposed the message names only the
    // password.
    if (address.hasUserInfo) return "the password in the address";
    // This key is a setting of its own and not part of the address, so the address alone cannot
    // tell whether one would be sent.
    if (info.id == SettingId::AttributionUrl && attributionKeyGiven) return "the attribution API key";
    return {};
}

std::string Origin(const SettingInfo& info, SettingSource source, const std::optional<std::filesystem::path>& file) {
    if (source == SettingSource::Environment) return std::string(info.variable);
    return (file ? file->string() : std::string("the config file")) + " field " + std::string(info.field);
}

}  // namespace

DeploymentSettings DeploymentSettings::Load(const std::optional<std::filesystem::path>& configFile,
                                            const std::filesystem::path& dataDir, const EnvLookup& env) {
    DeploymentSettings settings;
    // A file named by the caller has to be readable, or ReadFile throws; the default file may be
    // absent.
    if (configFile) {
        settings.ReadFile(*configFile);
    } else {
        const std::filesystem::path defaultFile = dataDir / DefaultFileName;
        std::error_code ignored;
        // The error_code overload does not throw; a failed lookup counts as no file.
        if (std::filesystem::exists(defaultFile, ignored)) settings.ReadFile(defaultFile);
    }
    for (const SettingInfo& info : AllSettings()) {
        std::optional<std::string> value = env(info.variable);
        // Skipping leaves the value and source from the file in place.
        if (!value || value->empty()) continue;
        Setting& slot = settings._settings[static_cast<size_t>(info.id)];
        slot.value = std::move(value);
        slot.source = SettingSource::Environment;
    }
    // Formats are checked only after both layers are in, so a malformed value in the file does no
    // harm when a variable replaces it.
    for (const SettingInfo& info : AllSettings()) {
        Setting& slot = settings._settings[static_cast<size_t>(info.id)];
        if (!slot.value || info.Accepts(*slot.value)) continue;
        slot.problem = std::string(info.title) + " (" + Origin(info, slot.source, settings._fileRead) +
                       "): expected " + std::string(info.expected) + ", got " + DescribeHidden(*slot.value);
    }
    // Runs last because it skips slots that already have a problem and needs to know whether
    // either layer gave the attribution key.
    settings.RefuseKeysInTheClear();
    return settings;
}

void DeploymentSettings::RefuseKeysInTheClear() {
    // Asks for the raw value, so a key counts even when its own format was refused.
    const bool attributionKeyGiven = Slot(SettingId::AttributionKey).value.has_value();
    for (const SettingInfo& info : AllSettings()) {
        Setting& slot = _settings[static_cast<size_t>(info.id)];
        // Parse is dereferenced below without a test, so only addresses that Accepts let through
        // may get there. The skip also keeps an earlier problem text from being overwritten.
        if (!info.IsAddress() || !slot.value || !slot.problem.empty()) continue;
        const std::string secret = KeyInTheClear(info, *HttpAddress::Parse(*slot.value), attributionKeyGiven);
        if (secret.empty()) continue;
        slot.problem = std::string(info.title) + " (" + Origin(info, slot.source, _fileRead) + "): plain http:// to a remote host would send " +
                       secret + " in the clear; use https:// (plain http is allowed only to 127.0.0.0/8, ::1 and localhost)";
    }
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
            // The name goes through ShownField because a key pasted in the place of a field name
            // would otherwise end up in the message.
            throw SettingsError(file.string() + ": unknown field " + ShownField(field) + " (known: " + KnownFields() + ")");
        }
        // A null field counts as not given: the slot stays unset, and Missing lists it unless a
        // variable fills it.
        if (value.is_null()) continue;
        if (!value.is_string()) {
            // The field matched a known name, so it can be quoted; of the value only the JSON type
            // is told, as in "must be a string, not number".
            throw SettingsError(file.string() + ": field " + field + " must be a string, not " + value.type_name());
        }
        Setting& slot = _settings[static_cast<size_t>(info->id)];
        // An empty string is kept as a value here and has to pass Accepts, unlike an empty
        // variable, which Load skips.
        slot.value = value.get<std::string>();
        slot.source = SettingSource::File;
    }
    // Set only once every field has been taken; Origin uses it to name the file in problem texts.
    _fileRead = file;
}

std::optional<std::string> DeploymentSettings::Get(SettingId id) const {
    const Setting& slot = Slot(id);
    // Missing and malformed both give nullopt; IsValid tells them apart.
    if (!slot.problem.empty() || !slot.value) return std::nullopt;
    if (InfoOf(id).IsAddress()) return HttpAddress::Normalised(*slot.value);
    return slot.value;
}

std::vector<std::string> DeploymentSettings::Problems() const {
    std::vector<std::string> problems;
    // Goes in SettingId order, which decides the problem that Check throws.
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
        // A malformed value is not missing: it shows up in Problems instead.
        if (!Slot(info.id).value) missing.push_back(info.id);
    }
    return missing;
}

}  // namespace plunge
