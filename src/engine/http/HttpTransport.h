#pragma once

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"

#include <atomic>
#include <functional>

namespace plunge {

// What carries HTTP exchanges for HttpClient: the platform's backend (libcurl on the desktop;
// a browser or phone backend gives its own).
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Runs one exchange to its end on the calling thread. HttpClient has checked the address: an
    // http or https one, its scheme in lower case, carrying a key only where a key may go. Blocks for up to the request's
    // time-out; called from a worker thread, never from the frame loop, possibly from several at
    // once. Setting `*cancel` aborts it within about a second (a Transport failure).
    virtual HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel) = 0;

    // Where a thread may not block (the browser's), HttpClient starts each exchange here on its
    // own thread and returns; `done` runs later on that thread, never after Abandon(owner) or
    // once the transport is gone. This default runs Perform at once.
    using Done = std::function<void(HttpResponse)>;
    virtual void Start(const HttpRequest& request, const void* owner, Done done) {
        static_cast<void>(owner);
        done(Perform(request, nullptr));
    }
    virtual void Abandon(const void* owner) { static_cast<void>(owner); }
};

}  // namespace plunge
