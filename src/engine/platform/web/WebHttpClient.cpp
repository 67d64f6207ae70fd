// HttpClient in the browser build, which has no threads: each exchange starts through the
// transport's Start (the browser's fetch) as soon as the one before it ends, on the main thread,
// and its answer lands in the first Poll after it comes (with a game clock, not before it is due;
// an answer that is due but not yet in lands later, as nothing here may wait for it). The build
// takes this file instead of engine/http/HttpClient.cpp.
#include "engine/http/HttpClient.h"

#include "engine/http/HttpTransport.h"
#include "engine/http/HttpVetting.h"

#include <optional>

namespace plunge {

HttpClient::HttpClient(HttpTransport& transport, HttpPacing pacing)
    : _transport(transport), _pacing(std::move(pacing)) {}

HttpClient::~HttpClient() {
    _stopping = true;
    _transport.Abandon(this);
}

void HttpClient::Send(HttpRequest request, Completion completion) {
    if (_pacing.FixedDelay()) _dues.push_back(_pacing.gameClock() + _pacing.delay);
    _queue.push_back({std::move(request), std::move(completion)});
    Work();
}

// Starts the oldest queued exchange unless one is in progress: one after another, in order.
void HttpClient::Work() {
    while (!_busy && !_queue.empty() && !_stopping) {
        Pending pending = std::move(_queue.front());
        _queue.pop_front();
        if (std::optional<HttpResponse> refused = Vet(pending.request)) {
            _finished.push_back({std::move(*refused), std::move(pending.completion)});
            continue;
        }
        _busy = true;
        _transport.Start(pending.request, this, [this, completion = std::move(pending.completion)](HttpResponse response) {
            _busy = false;
            _finished.push_back({std::move(response), completion});
            Work();
        });
    }
}

void HttpClient::Poll() {
    Finished done;
    while (TakeDue(done)) Deliver(done);
}

bool HttpClient::TakeDue(Finished& done) {
    if (_finished.empty()) return false;
    if (_pacing.FixedDelay()) {
        if (_dues.empty() || !_pacing.Due(_dues.front())) return false;
        _dues.pop_front();
    }
    done = std::move(_finished.front());
    _finished.erase(_finished.begin());
    return true;
}

// Nothing may wait here: what has come lands now, whatever the pacing, and what has not is left.
bool HttpClient::Finish(std::chrono::steady_clock::time_point) {
    while (!_finished.empty()) {
        Finished done = std::move(_finished.front());
        _finished.erase(_finished.begin());
        if (!_dues.empty()) _dues.pop_front();
        Deliver(done);
    }
    return Idle();
}

void HttpClient::Deliver(Finished& done) {
    if (done.completion) done.completion(done.response);
}

bool HttpClient::Idle() const { return _queue.empty() && _finished.empty() && !_busy; }

}  // namespace plunge
