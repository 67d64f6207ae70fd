/*
 * Queues requests for one worker thread and hands the answers back on the thread that polls. An
 * exchange moves from the queue, through vetting and the transport, to the finished list, and from
 * there to its completion. The mutex guards the queue, the due times, the finished list and the
 * busy flag, and is released during the exchange and the completion.
 */
#include "engine/http/HttpClient.h"

#include "engine/http/HttpTransport.h"
#include "engine/http/HttpVetting.h"

#include <optional>

namespace plunge {

HttpClient::HttpClient(HttpTransport& transport, HttpPacing pacing)
    : _transport(transport), _pacing(std::move(pacing)), _worker([this] { Work(); }) {}

HttpClient::~HttpClient() {
    {
        const std::lock_guard lock(_mutex);
        // Set under the lock, so the worker cannot miss the wake-up between testing the flag and
        // going to sleep.
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
}

void HttpClient::Send(HttpRequest request, Completion completion) {
    const double due = _pacing.FixedDelay() ? _pacing.gameClock() + _pacing.delay : 0.0;
    {
        const std::lock_guard lock(_mutex);
        // Both lists grow under one lock, so the first due time belongs to the oldest undelivered
        // exchange.
        _queue.push_back({std::move(request), std::move(completion)});
        if (_pacing.FixedDelay()) _dues.push_back(due);
    }
    _wake.notify_one();
}

void HttpClient::Poll() {
    if (!_pacing.FixedDelay()) {
        std::vector<Finished> finished;
        {
            const std::lock_guard lock(_mutex);
            // Requests sent by these completions land in the emptied list and wait for a later
            // Poll.
            finished.swap(_finished);
        }
        for (Finished& done : finished) Deliver(done);
        return;
    }
    Finished done;
    while (TakeDue(done)) Deliver(done);
}

bool HttpClient::TakeDue(Finished& done) {
    std::unique_lock lock(_mutex);
    // Only the oldest is looked at, which keeps delivery in the order sent.
    if (_dues.empty() || !_pacing.Due(_dues.front())) return false;
    // Late: wait for it in real time. The worker takes exchanges in order and each one ends by
    // its time-out, so this ends too.
    _answered.wait(lock, [this] { return !_finished.empty(); });
    done = std::move(_finished.front());
    _finished.erase(_finished.begin());
    _dues.pop_front();
    return true;
}

bool HttpClient::Finish(std::chrono::steady_clock::time_point deadline) {
    while (true) {
        Finished done;
        {
            std::unique_lock lock(_mutex);
            // Answers already finished are still delivered after the deadline; it only limits the
            // waiting.
            const bool settled = _answered.wait_until(
                lock, deadline, [this] { return !_finished.empty() || (_queue.empty() && !_busy); });
            if (!settled) return false;
            if (_finished.empty()) return true;
            done = std::move(_finished.front());
            _finished.erase(_finished.begin());
            // Drops the matching due time even if it lies ahead, to keep both lists in step.
            if (!_dues.empty()) _dues.pop_front();
        }
        Deliver(done);
    }
}

// Outside the lock: a completion may send the next request.
void HttpClient::Deliver(Finished& done) {
    if (done.completion) done.completion(done.response);
}

bool HttpClient::Idle() const {
    const std::lock_guard lock(_mutex);
    return _queue.empty() && _finished.empty() && !_busy;
}

void HttpClient::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // Tested before the queue is touched, so requests still queued at destruction are dropped.
        if (_stopping) return;
        Pending pending = std::move(_queue.front());
        _queue.pop_front();
        // Set before unlocking, or Idle and Finish could see an empty queue and take the work as
        // done.
        _busy = true;
        lock.unlock();
        // A refusal from Vet becomes the response, and the transport is not called.
        std::optional<HttpResponse> refused = Vet(pending.request);
        HttpResponse response = refused ? std::move(*refused) : _transport.Perform(pending.request, &_stopping);
        lock.lock();
        _busy = false;
        _finished.push_back({std::move(response), std::move(pending.completion)});
        _answered.notify_all();
    }
}

}  // namespace plunge
