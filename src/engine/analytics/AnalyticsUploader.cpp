#include "engine/analytics/AnalyticsUploader.h"

#include "engine/analytics/EventLog.h"
#include "engine/platform/SqliteError.h"
#include "engine/trace/Trace.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace plunge {
namespace {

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

AnalyticsUploader::AnalyticsUploader(EventLog& log, Trace& trace, std::string endpoint, Policy policy)
    : _log(log), _trace(trace), _endpoint(std::move(endpoint)), _policy(policy), _retryDelay(policy.firstRetryDelay) {}

void AnalyticsUploader::Poll() {
    _http.Poll();
    if (!_inFlight.empty() || !_mayHaveUnsent || Clock::now() < _retryAt) return;
    SendNextBatch();
}

void AnalyticsUploader::SendNextBatch() {
    std::vector<AnalyticsEvent> batch;
    try {
        batch = _log.Unsent(_policy.batchSize);
    } catch (const SqliteError& error) {
        _trace.Log(std::string("analytics: cannot read the event log: ") + error.what());
        _mayHaveUnsent = false;
        return;
    }
    if (batch.empty()) {
        _mayHaveUnsent = false;
        return;
    }
    for (const AnalyticsEvent& event : batch) _inFlight.push_back(event.id);
    HttpRequest request;
    request.method = "POST";
    request.url = _endpoint;
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = BatchJson(batch);
    request.timeout = _policy.timeout;
    _http.Send(std::move(request), [this](const HttpResponse& response) { OnAnswer(response); });
}

void AnalyticsUploader::OnAnswer(const HttpResponse& response) {
    std::vector<std::string> ids;
    ids.swap(_inFlight);
    if (response.Success()) {
        try {
            _log.MarkSent(ids);
        } catch (const SqliteError& error) {
            // Unmarked events go again: the receiver knows their ids.
            _trace.Log(std::string("analytics: cannot mark events sent: ") + error.what());
        }
        _retryDelay = _policy.firstRetryDelay;
        return;
    }
    const std::string why = response.Answered() ? "server answered " + std::to_string(response.code) : response.error;
    _trace.Log("analytics: upload failed (" + why + "), retrying in " + std::to_string(_retryDelay.count()) + " ms");
    _retryAt = Clock::now() + _retryDelay;
    _retryDelay = std::min(_retryDelay * 2, _policy.maxRetryDelay);
}

}  // namespace plunge
