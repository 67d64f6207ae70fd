#pragma once

#include "engine/http/HttpClient.h"
#include "engine/world/WorldSystem.h"
#include "engine/reactive/Subject.h"
#include "engine/remote/RemoteSettingsCache.h"
#include "engine/remote/RemoteSettingsResult.h"
#include "engine/world/WorldSystem.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plunge {

class Trace;

// Settings the game reads from a JSON object served at a configured address. Reads serve the
// last good object (kept in the data directory across restarts); a fetch asks for a newer one
// with If-None-Match and the stored ETag, off the main thread, and its completion is pushed on
// the main thread in EndFrame. A bad answer (time-out, too large, not a JSON object, refused by
// the answer check) changes nothing and is logged; so is a read of a key whose value has the
// wrong type.
// Add it to the World (AddSystem) so completions are delivered.
class RemoteSettings : public WorldSystem {
public:
    struct Options {
        std::optional<std::string> address;  // absent: local mode, the stored object only
        std::chrono::milliseconds timeout = HttpRequest::kDefaultTimeout;
        std::size_t bodyLimit = HttpRequest::kDefaultBodyLimit;
        HttpPacing pacing = {};  // when answers land
    };

    // `dataDir`: the game's data directory, where the last good object is kept.
    RemoteSettings(Trace& trace, const std::filesystem::path& dataDir, HttpTransport& transport, Options options);

    // Starts one fetch (call at start). Without an address, one completion with code 0 follows
    // in the next EndFrame.
    void Fetch();
    // One push per fetch, on the main thread.
    Subject<RemoteSettingsResult>& Completed() { return _completed; }

    // What is wrong with an answer's object, one entry per bad key (naming it); empty: take it.
    using AnswerCheck = std::function<std::vector<std::string>(const nlohmann::json& settings)>;
    // The check every 200 answer must pass before it replaces the stored object.
    void SetAnswerCheck(AnswerCheck check) { _answerCheck = std::move(check); }

    bool HasKey(const std::string& key) const;
    // "" when missing or not a text.
    std::string GetString(const std::string& key) const;
    // 0 when missing or not a 32-bit integer.
    int GetInt(const std::string& key) const;

    // Main thread: delivers finished fetches. Called by EndFrame.
    void Poll();
    void EndFrame() override { Poll(); }

private:
    void OnAnswer(const HttpResponse& response);
    void Complete(RemoteSettingsResult result);
    void Fail(const std::string& why);
    void Refuse(const std::vector<std::string>& problems);
    const nlohmann::json* Find(const std::string& key) const;

    Trace& _trace;
    Options _options;
    RemoteSettingsCache _cache;
    Subject<RemoteSettingsResult> _completed;
    AnswerCheck _answerCheck;
    int _localCompletions = 0;
    bool _saidLocal = false;
    HttpClient _http;  // last: its worker stops before the fields its completions touch
};

}  // namespace plunge
