/*
 * Turns each logged event into a trace record and an entry in the event store, and drives the
 * uploader that sends the log on. LogEvent fills one reused event and hands it to Store, which
 * wakes the uploader once the event is in the log. Poll, run at the end of each frame, finishes a
 * pending initialisation and gives the uploader its time. Going to the background flushes at once.
 */
#include "engine/analytics/Analytics.h"

#include "engine/analytics/AnalyticsStore.h"
#include "engine/analytics/EventQueue.h"
#include "engine/time/Time.h"
#include "engine/trace/Trace.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace plunge {

Analytics::Analytics(Time& time, Trace& trace, AnalyticsStore& events, HttpTransport& transport, Options options)
    : _time(time),
      _trace(trace),
      _sessionId(options.sessionId.empty() ? NewSessionId() : options.sessionId),
      _events(events) {
    // An event with more parameters than the last must not grow the kept one in play.
    _logging.params.reserve(kKeptParams);
    if (!options.endpoint) {
        _trace.Log("analytics: no endpoint configured, events stay in the local log");
    } else if (EventQueue* log = _events.Log()) {
        _uploader = std::make_unique<AnalyticsUploader>(*log, trace, transport, *options.endpoint, options.upload);
    }
}

// One request is kept at a time: asking again before it completes replaces the completion and
// restarts the wait from the current frame.
void Analytics::Initialize(std::function<void()> completion) {
    _initCompletion = std::move(completion);
    _initRequestFrame = _time.FrameCount();
}

void Analytics::OnAppActivate() { _trace.Record("analytics_activate"); }

void Analytics::LogEvent(const std::string& name, ParamList params) {
    AnalyticsEvent& event = _logging;
    // The counter goes up before it is used, so session "abc" numbers its events "abc-1", "abc-2"
    // and so on. The uploader later marks events as sent by these ids, so they must not repeat.
    event.id.assign(_sessionId).append("-").append(std::to_string(++_eventCount));
    event.name = name;
    event.params.resize(params.size());
    auto kept = event.params.begin();
    for (const auto& [key, value] : params) {
        kept->first.assign(key);
        kept->second.assign(value);
        ++kept;
    }
    event.time = _time.UnscaledSeconds();
    event.session = _sessionId;
    event.loggedAt = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();

    // The check spares building the list when nobody records. Each parameter becomes a two-item
    // list, which keeps their order and any repeated key.
    if (_trace.Enabled()) {
        TraceValue::List pairs;
        pairs.reserve(event.params.size());
        for (const auto& [key, value] : event.params) pairs.push_back(TraceValue::List{key, value});
        _trace.Record("analytics", {{"event", name}, {"params", pairs}});
    }
    Store(event);
}

// The held count has to be read before Add, which may empty it: with 3 events held, a successful
// Add brings 4 into the log. When Add fails the uploader is not woken, and the held events are
// counted at a later success.
void Analytics::Store(const AnalyticsEvent& event) {
    // Events held back by a full disk reach the log together with this one.
    const int reaching = static_cast<int>(_events.HeldCount()) + 1;
    if (_events.Add(event) && _uploader) _uploader->Wake(reaching);
}

void Analytics::Poll() {
    // A request frame of -1 means none is pending. The strict comparison makes a request from
    // frame 10 complete in frame 11 at the earliest, even if Poll still runs in frame 10.
    if (_initRequestFrame >= 0 && _time.FrameCount() > _initRequestFrame) {
        _initRequestFrame = -1;
        _initialized = true;
        // Taken out first: the completion may ask again.
        std::function<void()> completion;
        completion.swap(_initCompletion);
        if (completion) completion();
    }
    // Not while a damaged log is gone and no fresh one could be made: the uploader reads it.
    if (_uploader && _events.Log() != nullptr) _uploader->Poll(_time.UnscaledSeconds());
}

void Analytics::ApplicationPause(bool paused) {
    if (paused && _uploader && _events.Log() != nullptr) _uploader->Flush(_time.UnscaledSeconds());
}

// Eleven hex digits of wall-clock milliseconds followed by eight random ones, so ids sort by start
// time and two runs started in the same millisecond still differ in all likelihood. Even a full
// 64-bit time would need 16 + 8 digits and the terminator, 25 of the 32 characters.
std::string Analytics::NewSessionId() {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::random_device entropy;
    char text[32];
    std::snprintf(text, sizeof text, "%011llx%08x", static_cast<unsigned long long>(millis), entropy());
    return text;
}

}  // namespace plunge
