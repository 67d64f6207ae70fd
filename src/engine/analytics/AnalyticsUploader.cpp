/*
 * Sends the event log to an endpoint in JSON batches, one request in flight at a time. Poll
 * decides when a batch is due, SendBatch reads unsent events and moves them from waiting to in
 * flight, and OnAnswer either marks them sent in the log or counts them as waiting again and sets
 * a retry time. The log is the truth about what is unsent; the waiting count and the oldest
 * waiting time are only an estimate that tells when to read it. Events leave the unsent set only
 * after a successful answer, so a batch may be sent more than once.
 */
#include "engine/analytics/AnalyticsUploader.h"

#include "engine/analytics/EventQueue.h"
#include "engine/trace/Trace.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <nlohmann/json.hpp>

namespace plunge {
namespace {

// Adding any wait to minus infinity still gives minus infinity, so events with this age are due at
// any time.
constexpr double kLongAgo = -std::numeric_limits<double>::infinity();

// Parameters go out as an array of pairs, such as [["level","3"]], not as an object, so their
// order and repeated keys survive. The wall-clock time and the sent flag are left out of the body.
std::string BatchJson(const std::vector<AnalyticsEvent>& events) {
    nlohmann::ordered_json batch = nlohmann::ordered_json::array();
    for (const AnalyticsEvent& event : events) {
        nlohmann::ordered_json params = nlohmann::ordered_json::array();
        for (const auto& [key, value] : event.params) params.push_back({key, value});
        batch.push_back({{"id", event.id},
                         {"name", event.name},
                         {"params", params},
                         {"time", event.time},
                         {"session", event.session}});
    }
    return nlohmann::ordered_json{{"events", batch}}.dump();
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(EventQueue& log, Trace& trace, HttpTransport& transport, std::string endpoint,
                                     Policy policy)
    : _log(log),
      _trace(trace),
      _endpoint(std::move(endpoint)),
      _policy(policy),
      _retryDelay(policy.firstRetryDelay),
      _http(transport, _policy.pacing) {
    try {
        // Reads at most one batch, so this count is capped: 50 events left in the log with a batch
        // size of 20 count as 20.
        _waiting = static_cast<int>(_log.Unsent(_policy.batchSize).size());
    } catch (const std::runtime_error& error) {
        _trace.Log(std::string("analytics: cannot read the event log: ") + error.what());
    }
    // Left by an earlier run: long past their wait.
    if (_waiting > 0) _oldestWaitingSince = kLongAgo;
}

// Spends at most the exit budget on what is left. A request already under way is finished first;
// then batches follow one by one until none waits, one fails or the deadline passes. The failure
// flag is cleared beforehand so that an old failure does not stop this last attempt.
AnalyticsUploader::~AnalyticsUploader() {
    const auto deadline = std::chrono::steady_clock::now() + _policy.exitBudget;
    _exiting = true;
    _lastFailed = false;
    bool settled = _http.Finish(deadline);
    while (settled && !_lastFailed && _inFlight.empty() && _waiting > 0) {
        SendBatch();
        settled = _http.Finish(deadline);
    }
    if (!_inFlight.empty() || _waiting > 0) _trace.Log("analytics: unsent events stay in the log for the next start");
}

void AnalyticsUploader::Poll(double now) {
    // Set before answers are handled, because OnAnswer counts the retry delay from it.
    _now = now;
    _http.Poll();
    // Events that arrived since the last frame start their wait here, which also guarantees a
    // value for the dereference below.
    if (_waiting > 0 && !_oldestWaitingSince) _oldestWaitingSince = now;
    if (!_inFlight.empty() || _waiting == 0 || now < _retryAt) return;
    const bool due = _flushing || _waiting >= _policy.batchSize || now >= *_oldestWaitingSince + Seconds(_policy.maxWait);
    if (due) SendBatch();
}

// Does not look at the retry time, so going to the background sends even during a back-off. If a
// request is already in flight, no second one is started.
void AnalyticsUploader::Flush(double now) {
    _now = now;
    _flushing = true;
    if (_inFlight.empty() && _waiting > 0) SendBatch();
}

void AnalyticsUploader::SendBatch() {
    std::vector<AnalyticsEvent> events;
    try {
        // One more than a batch: the first one left behind says how long the rest have waited.
        events = _log.Unsent(_policy.batchSize + 1);
    } catch (const std::runtime_error& error) {
        _trace.Log(std::string("analytics: cannot read the event log: ") + error.what());
        // With the count at zero, neither Poll nor the exit loop keeps trying a log that cannot be
        // read.
        _waiting = 0;
        _oldestWaitingSince.reset();
        return;
    }
    std::optional<double> restSince;
    if (static_cast<int>(events.size()) > _policy.batchSize) {
        restSince = std::min(events.back().time, _now);  // a later time is an earlier run's
        events.pop_back();
    }
    if (events.empty()) {
        _waiting = 0;
        _oldestWaitingSince.reset();
        _flushing = false;
        return;
    }
    _inFlightOldest = _oldestWaitingSince;
    // The count may be too low, so the extra event proves that at least one remains: with a batch
    // size of 20 and a count of 20 for 50 events, sending 20 gives max(1, 0) = 1 and the rest are
    // not forgotten. Without an extra event the log held no more, and the count is 0.
    _waiting = restSince ? std::max(1, _waiting - static_cast<int>(events.size())) : 0;
    _oldestWaitingSince = restSince;
    // The ids are noted before sending, so that the answer finds them and Poll sees the request as
    // under way.
    for (const AnalyticsEvent& event : events) _inFlight.push_back(event.id);
    HttpRequest request;
    request.method = "POST";
    request.url = _endpoint;
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = BatchJson(events);
    request.timeout = _policy.timeout;
    _http.Send(std::move(request), [this](const HttpResponse& response) { OnAnswer(response); });
}

void AnalyticsUploader::OnAnswer(const HttpResponse& response) {
    std::vector<std::string> ids;
    // Emptying the in-flight list first, whatever the outcome, is what allows the next batch to
    // go.
    ids.swap(_inFlight);
    _lastFailed = !response.Success();
    if (response.Success()) {
        try {
            _log.MarkSent(ids);
        } catch (const std::runtime_error& error) {
            // Unmarked events go again: the receiver knows their ids.
            _trace.Log(std::string("analytics: cannot mark events sent: ") + error.what());
            _waiting += static_cast<int>(ids.size());
            _oldestWaitingSince = kLongAgo;
        }
        _retryDelay = _policy.firstRetryDelay;
        _flushing = false;
        return;
    }
    // The batch waits again, older than anything else waiting.
    _waiting += static_cast<int>(ids.size());
    // Flush can send a batch before Poll has given it an age; the current time then stands in.
    _oldestWaitingSince = _inFlightOldest.value_or(_now);
    const std::string why = response.Answered() ? "server answered " + std::to_string(response.code) : response.error;
    // On exit there is no later Poll to retry in, so no retry is scheduled.
    if (_exiting) return _trace.Log("analytics: upload failed (" + why + ")");
    _trace.Log("analytics: upload failed (" + why + "), retrying in " + std::to_string(_retryDelay.count()) + " ms");
    _retryAt = _now + Seconds(_retryDelay);
    // The delay doubles up to the cap: a first delay of 1000 ms and a cap of 5000 ms give 1000,
    // 2000, 4000, 5000, 5000. A success sets it back to the first.
    _retryDelay = std::min(_retryDelay * 2, _policy.maxRetryDelay);
}

}  // namespace plunge
