/*
 * Runs the HTTP server on a background thread between Start and destruction, with a stop flag that
 * wakes handlers waiting in Hold.
 */
#include "support/TestHttpServer.h"

#include <stdexcept>

namespace plunge::test {

TestHttpServer::~TestHttpServer() {
    {
        // Set under the mutex, so a handler about to wait in Hold cannot miss the wake-up. Held
        // handlers are released before the join, which would otherwise wait out their delays.
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stopped.notify_all();
    _server.stop();
    if (_thread.joinable()) _thread.join();
}

void TestHttpServer::Start() {
    // Binding happens before the thread starts, so the port is known to Url once Start returns.
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("cannot bind a local test server");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    if (!PollUntil([this] { return _server.is_running(); }, [] {}, std::chrono::seconds(10))) {
        throw std::runtime_error("the local test server did not start listening within 10 s");
    }
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void TestHttpServer::Hold(std::chrono::milliseconds duration) {
    std::unique_lock lock(_mutex);
    // The predicate ignores spurious wake-ups and returns at once if stopping has already begun.
    _stopped.wait_for(lock, duration, [this] { return _stopping; });
}

}  // namespace plunge::test
