#pragma once

#include "engine/http/HttpTransport.h"

namespace plunge {

// HTTP(S) exchanges through libcurl, one easy handle per exchange, so any thread may use it.
class CurlTransport final : public HttpTransport {
public:
    HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel) override;
};

}  // namespace plunge
