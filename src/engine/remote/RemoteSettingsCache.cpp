#include "engine/remote/RemoteSettingsCache.h"

#include "engine/trace/Trace.h"

#include <fstream>
#include <system_error>

namespace plunge {

RemoteSettingsCache::RemoteSettingsCache(std::filesystem::path file, Trace& trace)
    : _file(std::move(file)), _trace(trace) {
    std::ifstream in(_file);
    if (!in) return;
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    const bool valid = stored.is_object() && stored.contains("settings") && stored["settings"].is_object() &&
                       stored.value("etag", nlohmann::json()).is_string();
    if (!valid) {
        _trace.Log("remote settings: ignoring unreadable cache " + _file.filename().string());
        return;
    }
    _etag = stored["etag"].get<std::string>();
    _settings = stored["settings"];
}

void RemoteSettingsCache::Store(std::string etag, nlohmann::json settings) {
    _etag = std::move(etag);
    _settings = std::move(settings);
    // Written beside and renamed over, so a crash leaves the old file or the new one.
    const std::filesystem::path temporary = _file.string() + ".tmp";
    std::error_code error;
    std::filesystem::create_directories(_file.parent_path(), error);
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"etag", _etag}, {"settings", _settings}}.dump();
        if (!out.flush()) {
            _trace.Log("remote settings: cannot write " + temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, _file, error);
    if (error) _trace.Log("remote settings: cannot write " + _file.string() + ": " + error.message());
}

}  // namespace plunge
