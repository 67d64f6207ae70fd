#include "engine/remote/RemoteSettingsCache.h"

#include "engine/io/BoundedFile.h"
#include "engine/io/JsonText.h"
#include "engine/trace/Trace.h"

#include <fstream>
#include <system_error>

namespace plunge {

namespace {

// An answer is at most 64 KiB; written back as JSON its escapes can make it a few times longer.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

}  // namespace

RemoteSettingsCache::RemoteSettingsCache(std::filesystem::path file, Trace& trace)
    : _file(std::move(file)), _trace(trace) {
    const BoundedFile::Contents contents = BoundedFile::Read(_file, kMaxFileBytes);
    if (contents.status == BoundedFile::Status::Missing) return;
    const nlohmann::json stored = contents.Ok() ? JsonText::Parse(contents.text, _file.string()).value : nlohmann::json();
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
