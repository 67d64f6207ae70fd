/*
 * Fetches a settings object over HTTP and answers typed reads from the cached copy. Fetch either
 * counts a local completion or sends a request, and Poll delivers the outcome later. Each path
 * through OnAnswer ends in one Complete, and an answer reaches the cache only after the status,
 * shape and answer checks have passed.
 */
#include "engine/remote/RemoteSettings.h"

#include "engine/io/JsonText.h"
#include "engine/trace/Trace.h"

#include <limits>

namespace plunge {
namespace {

constexpr int kOk = 200;
constexpr int kNotModified = 304;

}  // namespace

RemoteSettings::RemoteSettings(Trace& trace, const std::filesystem::path& dataDir, HttpTransport& transport,
                               Options options)
    : _trace(trace),
      _options(std::move(options)),
      _cache(dataDir / RemoteSettingsCache::kFileName, trace),
      _http(transport, _options.pacing) {}

void RemoteSettings::Fetch() {
    if (!_options.address) {
        if (!_saidLocal) _trace.Log("remote settings: no address configured, serving the stored settings");
        _saidLocal = true;
        // Only counted here, so subscribers are called from Poll and not from inside Fetch; two
        // calls give two completions.
        ++_localCompletions;
        return;
    }
    HttpRequest request;
    request.url = *_options.address;
    request.timeout = _options.timeout;
    request.bodyLimit = _options.bodyLimit;
    // Without a stored ETag the request is unconditional and asks for the whole object.
    if (!_cache.ETag().empty()) request.headers.emplace_back("If-None-Match", _cache.ETag());
    _http.Send(std::move(request), [this](const HttpResponse& response) { OnAnswer(response); });
}

bool RemoteSettings::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::string RemoteSettings::GetString(const std::string& key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return {};
    if (!value->is_string()) {
        _trace.Log("remote settings: '" + key + "' is not a text");
        return {};
    }
    return value->get<std::string>();
}

int RemoteSettings::GetInt(const std::string& key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return 0;
    // The integer test comes first because get throws on a text. A value of 2147483648 is refused
    // as too large, and 5.0 because it is not stored as an integer.
    const bool fits = value->is_number_integer() && value->get<long long>() >= std::numeric_limits<int>::min() &&
                      value->get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) {
        _trace.Log("remote settings: '" + key + "' is not a 32-bit integer");
        return 0;
    }
    return value->get<int>();
}

void RemoteSettings::Poll() {
    for (; _localCompletions > 0; --_localCompletions) Complete({false, false, 0});
    _http.Poll();
}

void RemoteSettings::OnAnswer(const HttpResponse& response) {
    if (!response.Answered()) return Fail(response.error);
    // Not modified: the cached object stays in use and the body is not parsed.
    if (response.code == kNotModified) return Complete({false, false, kNotModified});
    if (response.code != kOk) {
        _trace.Log("remote settings: server answered " + std::to_string(response.code));
        return Complete({false, false, response.code});
    }
    nlohmann::json settings = JsonText::Parse(response.body, "the answer").value;
    if (!settings.is_object()) return Fail("the answer is not a JSON object");
    if (_answerCheck) {
        const std::vector<std::string> problems = _answerCheck(settings);
        if (!problems.empty()) return Refuse(problems);
    }
    // Compared before Store, which replaces the cached object and takes over the new one.
    const bool changed = settings != _cache.Settings();
    _cache.Store(response.Header("etag"), std::move(settings));
    // Pushed after Store, so a subscriber that reads a setting now gets the new value.
    Complete({true, changed, kOk});
}

void RemoteSettings::Complete(RemoteSettingsResult result) { _completed.OnNext(result); }

void RemoteSettings::Fail(const std::string& why) {
    _trace.Log("remote settings: fetch failed: " + why);
    Complete({false, false, 0});
}

void RemoteSettings::Refuse(const std::vector<std::string>& problems) {
    std::string why;
    // Joins the entries with "; ", so "a" and "b" become "a; b".
    for (const std::string& problem : problems) why += (why.empty() ? "" : "; ") + problem;
    _trace.Log("remote settings: refused the answer (" + why + "), keeping the stored settings");
    Complete({false, false, 0});
}

// The pointer leads into the cached object, so use it before the next Store replaces that object.
// Null means the key is missing.
const nlohmann::json* RemoteSettings::Find(const std::string& key) const {
    const nlohmann::json& settings = _cache.Settings();
    const auto it = settings.find(key);
    return it == settings.end() ? nullptr : &*it;
}

}  // namespace plunge
