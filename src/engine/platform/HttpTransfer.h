#pragma once

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

#include <atomic>

namespace plunge {

// Runs one exchange to its end on the calling thread (libcurl). Blocks for up to the request's
// time-out; call it from a worker thread, never from the frame loop. Setting `*cancel` aborts
// it within about a second (a Transport failure).
// A new backend (Android, browser) provides this one function.
HttpResponse PerformHttp(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

}  // namespace plunge
