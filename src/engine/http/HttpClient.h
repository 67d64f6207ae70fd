#pragma once

#include "engine/http/HttpPacing.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace plunge {

class HttpTransport;

// HTTP(S) exchanges made one after another on a worker thread through the platform's transport;
// their completions run on the thread that calls Poll (the main thread, once a frame), in the
// order they were sent, when the pacing says (see HttpPacing). The browser build, which has no
// threads, defines it without the worker (engine/platform/web/WebHttpClient.cpp).
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpTransport& transport, HttpPacing pacing = {});
    // Aborts the exchange in progress (within about a second) and drops the queued ones; no
    // completion runs after this.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The completion runs in a later Poll. Main thread with a game clock (it reads the clock),
    // any thread without.
    void Send(HttpRequest request, Completion completion);
    // Main thread, once a frame: runs the completions that are due (with a game clock, waits
    // for a due exchange still in progress).
    void Poll();
    // Main thread, at exit: runs every completion now, whatever the pacing, waiting until
    // `deadline` for exchanges in progress or queued (completions may send more). Says whether
    // nothing was left.
    bool Finish(std::chrono::steady_clock::time_point deadline);
    // Nothing queued, in progress, or waiting for Poll.
    bool Idle() const;

private:
    struct Pending {
        HttpRequest request;
        Completion completion;
    };
    struct Finished {
        HttpResponse response;
        Completion completion;
    };

    void Work();
    // Takes the oldest finished exchange once it is due; false when none is.
    bool TakeDue(Finished& done);
    void Deliver(Finished& done);

    HttpTransport& _transport;
    HttpPacing _pacing;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _answered;  // an exchange finished
    // With a game clock: when each exchange not yet delivered is due, in the order sent.
    std::deque<double> _dues;
    std::deque<Pending> _queue;
    // A vector: an empty one costs nothing to swap out once a frame.
    std::vector<Finished> _finished;
    bool _busy = false;
    std::atomic<bool> _stopping = false;
    std::thread _worker;  // last: starts after every field above exists
};

}  // namespace plunge
