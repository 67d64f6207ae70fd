/*
 * Runs each HTTP exchange on a curl easy handle of its own and turns the outcome into an
 * HttpResponse. Perform sets the options and blocks in curl_easy_perform; meanwhile curl calls
 * OnHeader and OnBody, which fill a Transfer on Perform's stack, and OnProgress, which asks
 * whether to stop. Afterwards curl's result code and the Transfer's tooLarge flag decide between
 * the collected response and a failure. Exchanges share nothing here but the one-time set-up of
 * curl.
 */
#include "engine/platform/curl/CurlTransport.h"

#include "engine/http/PlatformTransport.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace plunge {
namespace {

// Threads that arrive during the first call wait in call_once until curl is set up, so none makes
// a handle too early.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The reverse search's base() points just past the last non-space character. For blank text the
// first erase already empties the string and the second removes nothing.
std::string Trim(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// What the callbacks gather for one exchange. tooLarge records why OnBody stopped, which curl's
// own result does not tell.
struct Transfer {
    HttpResponse response;
    std::size_t bodyLimit = 0;
    bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit, though it may reach it:
    // with a limit of 10 and 8 bytes held, 2 more pass and 3 abort.
    if (transfer.response.body.size() + bytes > transfer.bodyLimit) {
        transfer.tooLarge = true;
        return 0;  // aborts the exchange
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

// Gets one header line at a time, the status line and the closing blank line included. Lines
// without a colon are skipped but still reported as consumed, because curl takes any other count
// as an error.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::string line(data, bytes);
    if (line.starts_with("HTTP/")) transfer.response.headers.clear();  // a new status line (after 100 Continue)
    const auto colon = line.find(':');
    if (colon == std::string::npos) return bytes;
    std::string name = line.substr(0, colon);
    // Names are stored in lower case, so a lookup does not depend on the server's spelling. A
    // repeated header keeps its last value.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    transfer.response.headers[Trim(name)] = Trim(line.substr(colon + 1));
    return bytes;
}

// Nonzero makes curl abort, which Perform reports as a Transport failure. A null flag means the
// exchange cannot be cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel != nullptr && cancel->load() ? 1 : 0;
}

}  // namespace

HttpResponse CurlTransport::Perform(const HttpRequest& request, const std::atomic<bool>* cancel) {
    InitCurlOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return HttpResponse::Failed(HttpFailure::Transport, "cannot start an HTTP exchange");

    Transfer transfer;
    transfer.bodyLimit = request.bodyLimit;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for time-outs
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    // Stops an answer whose announced length is over the limit before its body is read; OnBody
    // catches those that announce none.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.bodyLimit));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    // curl calls the progress function only when this is switched off.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, cancel);
    if (request.method == "POST") {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // curl keeps the pointer and does not copy the body, so the request must outlive the
        // exchange. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // Without this curl waits a second for "100 Continue" before sending a larger POST body.
    headers = curl_slist_append(headers, "Expect:");
    // curl does not copy the list either, so it has to stay alive until the exchange is over.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = curl_easy_perform(handle);
    // An HTTP error status such as 404 also lands here: it is an answer, and the caller reads its
    // code.
    if (result == CURLE_OK) {
        long code = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        transfer.response.code = static_cast<int>(code);
        return transfer.response;
    }
    // Tested first, since an abort by OnBody comes back from curl as a plain write error.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return HttpResponse::Failed(HttpFailure::TooLarge, "answer larger than " + std::to_string(request.bodyLimit) + " bytes");
    if (result == CURLE_OPERATION_TIMEDOUT)
        return HttpResponse::Failed(HttpFailure::Timeout, "no answer within " + std::to_string(request.timeout.count()) + " ms");
    if (result == CURLE_UNSUPPORTED_PROTOCOL) return HttpResponse::Failed(HttpFailure::BadAddress, "not an http or https address");
    return HttpResponse::Failed(HttpFailure::Transport, curl_easy_strerror(result));
}

}  // namespace plunge

namespace plunge {

std::unique_ptr<HttpTransport> MakePlatformTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace plunge
