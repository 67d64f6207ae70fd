/*
 * Passes requests through a locked queue to one worker thread, and the responses back through a
 * second list that Poll empties. One mutex guards both lists and the busy flag, but is held
 * neither during an exchange nor while completions run.
 */
#include "engine/platform/HttpClient.h"

#include "engine/platform/HttpTransfer.h"

namespace plunge {

HttpClient::HttpClient() : _worker([this] { Work(); }) {}

HttpClient::~HttpClient() {
    {
        const std::lock_guard lock(_mutex);
        // Set under the lock, or the worker could test its condition, miss the notify and sleep
        // on, blocking the join.
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
}

void HttpClient::Send(HttpRequest request, Completion completion) {
    {
        const std::lock_guard lock(_mutex);
        _queue.push_back({std::move(request), std::move(completion)});
    }
    _wake.notify_one();
}

void HttpClient::Poll() {
    std::vector<Finished> finished;
    {
        const std::lock_guard lock(_mutex);
        finished.swap(_finished);
    }
    // Outside the lock: a completion may send the next request.
    for (Finished& done : finished) {
        if (done.completion) done.completion(done.response);
    }
}

bool HttpClient::Idle() const {
    const std::lock_guard lock(_mutex);
    return _queue.empty() && _finished.empty() && !_busy;
}

void HttpClient::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_stopping) return;
        Pending pending = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        lock.unlock();
        HttpResponse response = PerformHttp(pending.request, &_stopping);
        lock.lock();
        // Cleared under the same lock that adds the result, so Idle cannot report true in between.
        _busy = false;
        _finished.push_back({std::move(response), std::move(pending.completion)});
    }
}

}  // namespace plunge
