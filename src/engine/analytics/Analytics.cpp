#include "engine/analytics/Analytics.h"

#include "engine/platform/CorruptFile.h"
#include "engine/platform/SqliteError.h"
#include "engine/time/Time.h"
#include "engine/trace/Trace.h"

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <cstdio>
#include <random>

namespace plunge {

Analytics::Analytics(Time& time, Trace& trace, const std::filesystem::path& dataDir, Options options)
    : _time(time), _trace(trace), _sessionId(options.sessionId.empty() ? NewSessionId() : options.sessionId) {
    const std::filesystem::path file = dataDir / EventLog::kFileName;
    try {
        std::filesystem::create_directories(dataDir);
        _log = OpenLog(file, options.err);
    } catch (const std::exception& error) {
        _trace.Log(std::string("analytics: events are not kept: ") + error.what());
    }
    if (!options.endpoint) {
        _trace.Log("analytics: no endpoint configured, events stay in the local log");
    } else if (_log) {
        _uploader = std::make_unique<AnalyticsUploader>(*_log, trace, *options.endpoint, options.upload);
    }
}

EventLog Analytics::OpenLog(const std::filesystem::path& file, std::ostream* err) {
    try {
        return EventLog::OpenForWriting(file);
    } catch (const SqliteError& error) {
        if (!error.IsCorruption()) throw;
        // A damaged log goes aside whole, so nothing it held is lost, and a fresh one starts.
        const MovedAside moved = MoveCorruptAside(file);
        if (moved.path.empty()) throw std::runtime_error("cannot move the damaged " + file.string() + " aside: " + moved.error);
        const std::string report = "analytics: " + file.string() + " is not an event log (" +
                                   ReasonWithoutFile(error.what(), file) + "); moved it to " +
                                   moved.path.filename().string() + " and started a fresh log";
        _trace.Log(report);
        if (err != nullptr) *err << report << "\n";
        return EventLog::OpenForWriting(file);
    }
}

void Analytics::Initialize(std::function<void()> completion) {
    _initCompletion = std::move(completion);
    _initRequestFrame = _time.FrameCount();
}

void Analytics::OnAppActivate() { _trace.Record("analytics_activate"); }

void Analytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    AnalyticsEvent event;
    event.id = _sessionId + "-" + std::to_string(++_eventCount);
    event.name = name;
    event.params = params;
    event.time = _time.UnscaledSeconds();
    event.session = _sessionId;
    event.loggedAt = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();

    if (_trace.Enabled()) {
        nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
        for (const auto& [key, value] : params) pairs.push_back({key, value});
        _trace.Record("analytics", {{"event", name}, {"params", pairs}});
    }
    Store(event);
}

void Analytics::Store(const AnalyticsEvent& event) {
    if (!_log) return;
    try {
        _log->Append(event);
    } catch (const SqliteError& error) {
        _trace.Log(std::string("analytics: cannot log '") + event.name + "': " + error.what());
        return;
    }
    if (_uploader) _uploader->Wake();
}

void Analytics::Poll() {
    if (_initRequestFrame >= 0 && _time.FrameCount() > _initRequestFrame) {
        _initRequestFrame = -1;
        _initialized = true;
        // Taken out first: the completion may ask again.
        std::function<void()> completion;
        completion.swap(_initCompletion);
        if (completion) completion();
    }
    if (_uploader) _uploader->Poll(_time.UnscaledSeconds());
}

void Analytics::ApplicationPause(bool paused) {
    if (paused && _uploader) _uploader->Flush(_time.UnscaledSeconds());
}

std::string Analytics::NewSessionId() {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::random_device entropy;
    char text[32];
    std::snprintf(text, sizeof text, "%011llx%08x", static_cast<unsigned long long>(millis), entropy());
    return text;
}

}  // namespace plunge
