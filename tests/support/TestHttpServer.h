#pragma once

#include "support/Bounded.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>

namespace plunge::test {

// A local HTTP server on 127.0.0.1 at a free port, for service tests. Add routes through
// Routes() before Start(); handlers run on the server's threads.
class TestHttpServer {
public:
    TestHttpServer() = default;
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    httplib::Server& Routes() { return _server; }
    // Binds, starts listening and returns once requests are taken.
    void Start();
    // "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path) const;
    // For slow handlers: waits `duration`, or less when the server is being torn down.
    void Hold(std::chrono::milliseconds duration);

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _stopped;
    bool _stopping = false;
};

}  // namespace plunge::test
