#pragma once

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace plunge {

// HTTP(S) exchanges made one after another on a worker thread; their completions run on the
// thread that calls Poll (the main thread, once a frame), in the order they were sent.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    HttpClient();
    // Aborts the exchange in progress (within about a second) and drops the queued ones; no
    // completion runs after this.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Any thread. The completion runs in a later Poll.
    void Send(HttpRequest request, Completion completion);
    // Main thread, once a frame: runs the completions of finished exchanges.
    void Poll();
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

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Pending> _queue;
    // A vector: an empty one costs nothing to swap out once a frame.
    std::vector<Finished> _finished;
    bool _busy = false;
    std::atomic<bool> _stopping = false;
    std::thread _worker;  // last: starts after every field above exists
};

}  // namespace plunge
