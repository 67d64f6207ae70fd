#pragma once

#include "engine/settings/Environment.h"
#include "engine/settings/SettingId.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plunge {

enum class SettingSource { Unset, File, Environment };

// The deployment settings, from a config file (`--config FILE`, else `plunge.json` in the data
// directory when it exists) and the PLUNGE_* environment variables, which win; an empty variable
// counts as unset. A missing setting is allowed: the service that needs it runs locally. A value
// of the wrong format, or an address that would carry a key over plain http to a remote host, is
// a problem that stops the start (Check); no message ever holds a value.
class DeploymentSettings {
public:
    static constexpr std::string_view DefaultFileName = "plunge.json";
    /// A config file holds a dozen short settings.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    /// Throws SettingsError, naming the file and field, for a config file that cannot be read,
    /// is not JSON, is not an object, has an unknown field or a field that is not a string.
    static DeploymentSettings Load(const std::optional<std::filesystem::path>& configFile,
                                   const std::filesystem::path& dataDir, const EnvLookup& env);

    /// The value when it is given and well-formed; an address with its scheme in lower case.
    std::optional<std::string> Get(SettingId id) const;
    /// The raw value as given, well-formed or not: for masked listings only.
    const std::optional<std::string>& Raw(SettingId id) const { return Slot(id).value; }
    SettingSource Source(SettingId id) const { return Slot(id).source; }
    bool IsValid(SettingId id) const { return Slot(id).problem.empty(); }
    /// One line per badly formed setting: which one, where from, what is expected.
    std::vector<std::string> Problems() const;
    /// Throws SettingsError with the first problem.
    void Check() const;
    /// The settings nobody gave: their services run in local mode.
    std::vector<SettingId> Missing() const;
    /// The config file that was read, if any.
    const std::optional<std::filesystem::path>& FileRead() const { return _fileRead; }

private:
    struct Setting {
        std::optional<std::string> value;
        SettingSource source = SettingSource::Unset;
        std::string problem;
    };

    const Setting& Slot(SettingId id) const { return _settings[static_cast<size_t>(id)]; }
    void ReadFile(const std::filesystem::path& file);
    // A problem for each address that would carry a key over plain http to a remote host.
    void RefuseKeysInTheClear();

    std::array<Setting, SettingCount> _settings;
    std::optional<std::filesystem::path> _fileRead;
};

}  // namespace plunge
