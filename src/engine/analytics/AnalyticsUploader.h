#pragma once

#include "engine/platform/HttpClient.h"

#include <chrono>
#include <string>
#include <vector>

namespace plunge {

class EventLog;
class Trace;

// Sends the log's unsent events to an endpoint, one batch at a time, as
//   {"events":[{"id":..,"name":..,"params":[[k,v],..],"time":..,"session":..},..]}
// and marks a batch sent only after a 2xx answer. A failed batch is retried after a delay that
// doubles up to a ceiling, for as long as the game runs; what is still unsent at exit goes at
// the next start, with the same ids, so the receiver can drop a batch it has already seen.
// The exchange runs on a worker thread; everything else on the main thread in Poll.
class AnalyticsUploader {
public:
    struct Policy {
        int batchSize = 50;
        std::chrono::milliseconds firstRetryDelay{1000};
        std::chrono::milliseconds maxRetryDelay{60000};
        std::chrono::milliseconds timeout = HttpRequest::kDefaultTimeout;
    };

    AnalyticsUploader(EventLog& log, Trace& trace, std::string endpoint, Policy policy);

    // New events were appended: look for them at the next Poll.
    void Wake() { _mayHaveUnsent = true; }
    // Main thread, once a frame: takes an answer, starts the next batch when one is due.
    void Poll();
    // No batch in flight and nothing known to be waiting.
    bool Idle() const { return _inFlight.empty() && !_mayHaveUnsent; }

private:
    using Clock = std::chrono::steady_clock;

    void SendNextBatch();
    void OnAnswer(const HttpResponse& response);

    EventLog& _log;
    Trace& _trace;
    std::string _endpoint;
    Policy _policy;
    std::vector<std::string> _inFlight;
    bool _mayHaveUnsent = true;  // the last run may have left some
    Clock::time_point _retryAt{};
    std::chrono::milliseconds _retryDelay;
    HttpClient _http;  // last: its worker stops before the fields its completions touch
};

}  // namespace plunge
