#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace plunge {

class Trace;

// The last good remote object and its ETag, kept across restarts in one JSON file in the data
// directory ({"etag": ..., "settings": {...}}). A cache, not preferences: it is rewritten whole
// on every accepted answer and an unreadable file only costs one full fetch.
class RemoteSettingsCache {
public:
    static constexpr const char* kFileName = "remote-settings.json";

    // Reads the file if there is one; an unreadable one is logged and ignored.
    RemoteSettingsCache(std::filesystem::path file, Trace& trace);

    const std::string& ETag() const { return _etag; }
    const nlohmann::json& Settings() const { return _settings; }
    // Serves `settings` from now on and writes both to the file (a failed write is logged;
    // the new object is still served until exit).
    void Store(std::string etag, nlohmann::json settings);

private:
    std::filesystem::path _file;
    Trace& _trace;
    std::string _etag;
    nlohmann::json _settings = nlohmann::json::object();
};

}  // namespace plunge
