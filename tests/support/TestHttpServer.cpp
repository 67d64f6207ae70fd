#include "support/TestHttpServer.h"

#include <stdexcept>

namespace plunge::test {

TestHttpServer::~TestHttpServer() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stopped.notify_all();
    _server.stop();
    if (_thread.joinable()) _thread.join();
}

void TestHttpServer::Start() {
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("cannot bind a local test server");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void TestHttpServer::Hold(std::chrono::milliseconds duration) {
    std::unique_lock lock(_mutex);
    _stopped.wait_for(lock, duration, [this] { return _stopping; });
}

bool PollUntil(const std::function<bool()>& done, const std::function<void()>& poll, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace plunge::test
