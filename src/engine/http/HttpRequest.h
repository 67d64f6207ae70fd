#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace plunge {

// One HTTP(S) exchange to make. Only http:// and https:// addresses (scheme in any case) are
// accepted.
struct HttpRequest {
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};
    static constexpr std::size_t kDefaultBodyLimit = 64 * 1024;

    std::string method = "GET";  // GET or POST
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent with POST
    // A key rides in a header: refused over plain http unless the host is loopback.
    bool carriesKey = false;
    // Whole exchange, connection included.
    std::chrono::milliseconds timeout = kDefaultTimeout;
    // Largest response body taken; a longer one aborts the exchange.
    std::size_t bodyLimit = kDefaultBodyLimit;
};

}  // namespace plunge
