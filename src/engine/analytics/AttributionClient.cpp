/*
 * Decides from the stored record whether this start is an install or an open, then writes the
 * record back, traces the event and may post it. Connect does these steps in that order, so the
 * local record does not depend on the network. The POST runs through the HTTP client, and its
 * completion runs when Poll takes the answer, long after Connect has returned.
 */
#include "engine/analytics/AttributionClient.h"

#include "engine/analytics/AttributionRecord.h"
#include "engine/analytics/Analytics.h"
#include "engine/io/CorruptFile.h"
#include "engine/trace/Trace.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>
#include <system_error>

namespace plunge {

AttributionClient::AttributionClient(Trace& trace, const std::filesystem::path& dataDir, HttpTransport& transport,
                                     Options options)
    : _trace(trace), _dataDir(dataDir), _options(std::move(options)), _http(transport, _options.pacing) {
    // The checks are chained so that a client lacking both key and endpoint logs one line, not
    // two.
    if (!_options.apiKey) {
        _trace.Log("attribution: no API key configured, installs and opens are recorded locally only");
    } else if (!_options.endpoint) {
        _trace.Log("attribution: no endpoint configured, installs and opens are recorded locally only");
    }
}

void AttributionClient::Connect() {
    const std::filesystem::path file = _dataDir / AttributionRecord::kFileName;
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    AttributionRecord record;
    const AttributionRecord::Loaded loaded = _options.keepsRecord ? record.Load(file) : AttributionRecord::Loaded::Missing;
    // Moving the file first keeps its content from being replaced by the Save below. A damaged
    // record then falls into the install branch and gets a new id.
    if (loaded == AttributionRecord::Loaded::Damaged) MoveDamagedAside(file);
    const bool installed = loaded == AttributionRecord::Loaded::Read;
    if (installed) {
        // The install itself is not counted: after three starts on one directory opens is 2.
        ++record.opens;
    } else {
        record.installId = Analytics::NewSessionId();  // unique per install in the same way
        record.installedAt = now;
    }
    if (_options.keepsRecord) {
        // The error can be dropped because a directory that could not be made shows up as a failed
        // Save.
        std::error_code ignored;
        std::filesystem::create_directories(_dataDir, ignored);
        if (!record.Save(file)) _trace.Log("attribution: cannot write " + file.string());
    }

    const std::string event = installed ? "open" : "install";
    _trace.Record("attribution", {{"event", event}});
    if (_options.apiKey && _options.endpoint) Post(event, record.installId, now);
}

void AttributionClient::MoveDamagedAside(const std::filesystem::path& file) {
    // Kept for whoever wants it back; the run counts as a fresh install.
    const MovedAside moved = MoveCorruptAside(file);
    const std::string report = moved.path.empty()
                                   ? "attribution: " + file.string() + " holds no install record and cannot be moved aside (" +
                                         moved.error + "); it is written anew"
                                   : "attribution: " + file.string() + " holds no install record; moved it to " +
                                         moved.path.filename().string() + " and recorded a fresh install";
    _trace.Log(report);
    if (_options.err != nullptr) *_options.err << report << "\n";
}

// Dereferences both the key and the endpoint, so the caller must have checked them, as Connect
// does.
void AttributionClient::Post(const std::string& event, const std::string& installId, long long now) {
    HttpRequest request;
    request.method = "POST";
    request.url = *_options.endpoint;
    request.timeout = _options.timeout;
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back("X-Api-Key", *_options.apiKey);
    request.carriesKey = true;
    request.body = nlohmann::json{{"event", event}, {"installId", installId}, {"time", now}}.dump();
    // The event is captured by copy since Connect's string is gone when the answer arrives. A
    // success leaves no log line.
    _http.Send(std::move(request), [this, event](const HttpResponse& response) {
        if (response.Success()) return;
        const std::string why = response.Answered() ? "server answered " + std::to_string(response.code) : response.error;
        _trace.Log("attribution: reporting the " + event + " failed (" + why + ")");
    });
}

}  // namespace plunge
