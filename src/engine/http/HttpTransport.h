#pragma once

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"

#include <atomic>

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
};

}  // namespace plunge
