#pragma once

#include "engine/http/HttpClient.h"
#include "engine/world/WorldSystem.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace plunge {

class Trace;

// Install attribution. Connect() records the first connect on this data directory as the
// install and every later one as an open: in attribution.json in the data directory, in the
// trace (`attribution`), and, with an API key and an endpoint, by one POST of
//   {"event":"install"|"open","installId":..,"time":<seconds since 1970>}
// with the key in the X-Api-Key header. A failed POST is logged, not retried.
// Add it to the World (AddSystem) so answers are taken on the main thread.
class AttributionClient : public WorldSystem {
public:
    struct Options {
        std::optional<std::string> apiKey;    // absent: local mode, said once
        std::optional<std::string> endpoint;  // absent: local mode, said once
        std::chrono::milliseconds timeout = HttpRequest::kDefaultTimeout;
        HttpPacing pacing = {};  // when answers land
        // Where a damaged record is reported (also traced); null: the trace only.
        std::ostream* err = nullptr;
        // False: no record is read or written, each start is a fresh install (the solver's trials).
        bool keepsRecord = true;
    };

    AttributionClient(Trace& trace, const std::filesystem::path& dataDir, HttpTransport& transport, Options options);

    void Connect();

    // Main thread: takes the POST's answer. Called by EndFrame.
    void Poll() { _http.Poll(); }
    void EndFrame() override { Poll(); }

private:
    void MoveDamagedAside(const std::filesystem::path& file);
    void Post(const std::string& event, const std::string& installId, long long now);

    Trace& _trace;
    std::filesystem::path _dataDir;
    Options _options;
    HttpClient _http;  // last: its worker stops before the fields its completions touch
};

}  // namespace plunge
