#include "engine/platform/web/FetchTransport.h"

#include "engine/http/PlatformTransport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <emscripten/fetch.h>
#include <memory>
#include <string>
#include <vector>

namespace plunge {

// What one fetch needs kept until it ends: the strings its attributes point into.
struct FetchTransport::Exchange {
    FetchTransport* transport = nullptr;
    Done done;
    std::size_t bodyLimit = 0;
    std::vector<std::string> headerText;
    std::vector<const char*> headers;
    std::string body;
    emscripten_fetch_t* fetch = nullptr;
    bool closing = false;  // being closed from here: its handler must not close it again
};

namespace {

std::string Trim(const std::string& text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    const auto first = std::find_if(text.begin(), text.end(), notSpace);
    const auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

// The answer as HttpResponse has it: header names in lower case, the body within its limit.
HttpResponse Answer(emscripten_fetch_t* fetch, std::size_t bodyLimit) {
    if (fetch->numBytes > bodyLimit) {
        return HttpResponse::Failed(HttpFailure::TooLarge, "the answer's body is larger than " +
                                                               std::to_string(bodyLimit) + " bytes");
    }
    HttpResponse response;
    response.code = fetch->status;
    if (fetch->data != nullptr) response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    std::string headers(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
    std::size_t start = 0;
    while (start < headers.size()) {
        std::size_t end = headers.find('\n', start);
        if (end == std::string::npos) end = headers.size();
        const std::string line = headers.substr(start, end - start);
        start = end + 1;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = Trim(line.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        response.headers[name] = Trim(line.substr(colon + 1));
    }
    return response;
}

void OnSuccess(emscripten_fetch_t* fetch) {
    auto* exchange = static_cast<FetchTransport::Exchange*>(fetch->userData);
    exchange->fetch = fetch;
    exchange->transport->Finish(exchange, Answer(fetch, exchange->bodyLimit));
}

// Every status outside 2xx lands here too: an answer all the same. Status 0 is no answer at all
// (no connection, a time-out, or a server that does not allow the page's origin).
void OnError(emscripten_fetch_t* fetch) {
    auto* exchange = static_cast<FetchTransport::Exchange*>(fetch->userData);
    exchange->fetch = fetch;
    HttpResponse response = fetch->status != 0 ? Answer(fetch, exchange->bodyLimit)
                                               : HttpResponse::Failed(HttpFailure::Transport,
                                                                      "no answer (unreachable, timed out, or the "
                                                                      "server does not allow this page's origin)");
    exchange->transport->Finish(exchange, std::move(response));
}

}  // namespace

FetchTransport::~FetchTransport() {
    while (!_inFlight.empty()) {
        Close(_inFlight.begin()->first);
    }
}

// Its handler runs at once and finishes it, without the completion.
void FetchTransport::Close(Exchange* exchange) {
    exchange->done = nullptr;
    exchange->closing = true;
    emscripten_fetch_close(exchange->fetch);
    // Should its handler not have run, the exchange goes all the same.
    if (_inFlight.erase(exchange) > 0) delete exchange;
}

HttpResponse FetchTransport::Perform(const HttpRequest&, const std::atomic<bool>*) {
    return HttpResponse::Failed(HttpFailure::Transport, "the browser's main thread cannot wait for an answer");
}

void FetchTransport::Start(const HttpRequest& request, const void* owner, Done done) {
    auto exchange = std::make_unique<Exchange>();
    exchange->transport = this;
    exchange->done = std::move(done);
    exchange->bodyLimit = request.bodyLimit;
    exchange->body = request.body;
    for (const auto& [name, value] : request.headers) {
        exchange->headerText.push_back(name);
        exchange->headerText.push_back(value);
    }
    for (const std::string& text : exchange->headerText) exchange->headers.push_back(text.c_str());
    exchange->headers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strncpy(attributes.requestMethod, request.method.c_str(), sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(request.timeout.count());
    attributes.requestHeaders = exchange->headers.data();
    if (request.method == "POST") {
        attributes.requestData = exchange->body.data();
        attributes.requestDataSize = exchange->body.size();
    }
    attributes.onsuccess = &OnSuccess;
    attributes.onerror = &OnError;
    attributes.userData = exchange.get();
    Exchange* started = exchange.release();
    _inFlight.emplace(started, owner);
    // A fetch that fails at once has finished (and freed its exchange) before this returns.
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request.url.c_str());
    if (_inFlight.contains(started)) started->fetch = fetch;
}

void FetchTransport::Abandon(const void* owner) {
    std::vector<Exchange*> abandoned;
    for (const auto& [exchange, exchangeOwner] : _inFlight) {
        if (exchangeOwner == owner) abandoned.push_back(exchange);
    }
    for (Exchange* exchange : abandoned) Close(exchange);
}

void FetchTransport::Finish(Exchange* exchange, HttpResponse response) {
    const std::unique_ptr<Exchange> owned(exchange);
    _inFlight.erase(exchange);
    Done done = std::move(exchange->done);
    if (!exchange->closing) emscripten_fetch_close(exchange->fetch);
    if (done) done(std::move(response));
}

std::unique_ptr<HttpTransport> MakePlatformTransport() { return std::make_unique<FetchTransport>(); }

}  // namespace plunge
