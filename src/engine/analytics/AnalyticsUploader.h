#pragma once

#include "engine/http/HttpClient.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace plunge {

class EventQueue;
class Trace;

// Sends the log's unsent events to an endpoint in batches of up to `batchSize`, as
//   {"events":[{"id":..,"name":..,"params":[[k,v],..],"time":..,"session":..},..]}
// A batch goes when `batchSize` events wait, when the oldest waiting one is `maxWait` old (game
// time), at pause (Flush) and at exit (the destructor, within `exitBudget` of real time); what an
// earlier run left goes at once. One batch is in flight at a time and is marked sent only after a
// 2xx answer. A failed batch is retried after a delay of game time that doubles up to a ceiling;
// what is still unsent at exit goes at the next start, with the same ids, so the receiver can
// drop a batch it has already seen. The exchange runs on a worker thread; everything else on the
// main thread.
class AnalyticsUploader {
public:
    struct Policy {
        int batchSize = 50;
        std::chrono::milliseconds maxWait{30000};  // game time
        std::chrono::milliseconds firstRetryDelay{1000};  // game time
        std::chrono::milliseconds maxRetryDelay{60000};   // game time
        std::chrono::milliseconds timeout = HttpRequest::kDefaultTimeout;
        std::chrono::milliseconds exitBudget{2000};  // real time the flush at exit may take
        HttpPacing pacing = {};  // when answers land
    };

    // Reads what an earlier run left unsent.
    AnalyticsUploader(EventQueue& log, Trace& trace, HttpTransport& transport, std::string endpoint, Policy policy);
    // Sends what is unsent, batch after batch, for at most `exitBudget`; the rest stays logged.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // `count` events were appended to the log.
    void Wake(int count = 1) { _waiting += count; }
    // Main thread, once a frame, with the game clock (unscaled seconds): takes an answer,
    // starts the next batch when one is due.
    void Poll(double now);
    // The game goes to the background: the waiting batch goes now (after the one in flight).
    void Flush(double now);

private:
    void SendBatch();
    void OnAnswer(const HttpResponse& response);
    static double Seconds(std::chrono::milliseconds duration) { return duration.count() / 1000.0; }

    EventQueue& _log;
    Trace& _trace;
    std::string _endpoint;
    Policy _policy;
    double _now = 0.0;  // game clock of the latest Poll or Flush
    int _waiting = 0;   // unsent events not in flight, as far as known
    std::optional<double> _oldestWaitingSince;  // game time; -infinity: due at once
    std::optional<double> _inFlightOldest;
    std::vector<std::string> _inFlight;
    bool _flushing = false;  // a batch goes as soon as none is in flight
    bool _lastFailed = false;
    bool _exiting = false;
    double _retryAt = 0.0;
    std::chrono::milliseconds _retryDelay;
    HttpClient _http;  // last: its worker stops before the fields its completions touch
};

}  // namespace plunge
