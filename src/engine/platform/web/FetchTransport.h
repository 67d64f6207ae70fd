#pragma once

#include "engine/http/HttpTransport.h"

#include <map>

namespace plunge {

// HTTP(S) exchanges through the browser's fetch (emscripten_fetch), started on the main thread
// and answered from the browser's event loop between frames. The browser applies its own rules:
// a server of another origin than the page's must allow the page's origin (CORS), or the
// exchange fails as a transport failure.
class FetchTransport final : public HttpTransport {
public:
    FetchTransport() = default;
    // Abandons every exchange still in progress.
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    // The browser's main thread cannot wait for an answer: always a transport failure.
    HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel) override;
    void Start(const HttpRequest& request, const void* owner, Done done) override;
    void Abandon(const void* owner) override;

    struct Exchange;
    // Called by the fetch's handlers: its exchange is over.
    void Finish(Exchange* exchange, HttpResponse response);

private:
    void Close(Exchange* exchange);

    std::map<Exchange*, const void*> _inFlight;
};

}  // namespace plunge
