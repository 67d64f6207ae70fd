#pragma once

#include <map>
#include <string>
#include <utility>

namespace plunge {

enum class HttpFailure {
    None,       // an answer arrived (any status code)
    BadAddress, // not an http:// or https:// address
    Timeout,
    TooLarge,   // the body passed the request's limit
    Transport,  // connection refused, name not resolved, broken stream...
};

// What came back. `code` is the HTTP status of an answer, 0 when none arrived.
struct HttpResponse {
    int code = 0;
    // Header names in lower case; the last of repeated headers wins.
    std::map<std::string, std::string> headers;
    std::string body;
    HttpFailure failure = HttpFailure::None;
    std::string error;  // one line, empty when an answer arrived

    static HttpResponse Failed(HttpFailure failure, std::string error) {
        HttpResponse response;
        response.failure = failure;
        response.error = std::move(error);
        return response;
    }

    bool Answered() const { return failure == HttpFailure::None; }
    bool Success() const { return Answered() && code >= 200 && code < 300; }
    // The header's value, or "" when absent; `name` in lower case.
    std::string Header(const std::string& name) const {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

}  // namespace plunge
