#pragma once

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/analytics/AnalyticsUploader.h"
#include "engine/world/WorldSystem.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace plunge {

class AnalyticsStore;
class HttpTransport;
class Time;
class Trace;

// App-event analytics: every event goes to the trace (`analytics`) and to the local log (the
// store); with an endpoint, an uploader sends the log in batches.
// Completions run on the main thread in EndFrame; add it to the World (AddSystem).
class Analytics : public WorldSystem {
public:
    struct Options {
        std::optional<std::string> endpoint;  // absent: local mode, the log only
        // Must differ between runs; empty: a new one from the wall clock and the OS.
        std::string sessionId;
        AnalyticsUploader::Policy upload;
    };

    Analytics(Time& time, Trace& trace, AnalyticsStore& events, HttpTransport& transport, Options options);

    bool IsInitialized() const { return _initialized; }
    // The completion runs on the main thread a frame later; then IsInitialized() holds.
    void Initialize(std::function<void()> completion);
    // The app came to the foreground (trace `analytics_activate`).
    void OnAppActivate();
    // Works before Initialize too. Parameters keep their order; they are copied into memory kept
    // from the last event, so logging one in play takes none.
    using ParamList = std::initializer_list<std::pair<std::string_view, std::string_view>>;
    void LogEvent(const std::string& name, ParamList params);

    const std::string& SessionId() const { return _sessionId; }
    // Main thread, once a frame: init completion and uploads. Called by EndFrame.
    void Poll();
    void EndFrame() override { Poll(); }
    // Going to the background sends what waits to be uploaded.
    void ApplicationPause(bool paused) override;

    static std::string NewSessionId();

private:
    static constexpr std::size_t kKeptParams = 8;
    void Store(const AnalyticsEvent& event);

    Time& _time;
    Trace& _trace;
    std::string _sessionId;
    long long _eventCount = 0;
    AnalyticsEvent _logging;  // the event LogEvent fills; its strings' memory serves the next one
    AnalyticsStore& _events;
    std::unique_ptr<AnalyticsUploader> _uploader;
    std::function<void()> _initCompletion;
    long long _initRequestFrame = -1;
    bool _initialized = false;
};

}  // namespace plunge
