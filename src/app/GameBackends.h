#pragma once

#include "app/AudioOutputStep.h"
#include "app/LaunchOptions.h"
#include "app/PlatformBackends.h"
#include "core/HeadlessReplayDirector.h"
#include "engine/ads/HouseAdMode.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/AttributionClient.h"
#include "engine/analytics/MemoryAnalyticsStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSet.h"
#include "engine/audio/Mixer.h"
#include "engine/device/Sharing.h"
#include "engine/device/UrlOpener.h"
#include "engine/haptics/Haptics.h"
#include "engine/http/HttpTransport.h"
#include "engine/platform/sqlite/EventStore.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/WrittenPreferenceStore.h"
#include "engine/remote/RemoteSettings.h"
#include "engine/settings/DeploymentSettings.h"

#include <memory>
#include <optional>
#include <ostream>

namespace plunge {

class HouseAdSdk;
class SdlRumble;
class World;

// What the game reaches outside itself on a headless run: the preference store in the data
// directory, remote settings, analytics and attribution (each local unless the deployment
// settings give its address) over HTTP, the house ad SDK, a mixer into silence or a WAV file, haptics
// that are only traced, and a URL opener that only records. Every HTTP answer lands at a fixed
// game time after its request (HttpPacing). The window game's backends are the real ones: the
// SDL audio device, controller rumble, the desktop's browser, and an HttpPacing without a clock,
// so answers land as they come.
class GameBackends {
public:
    enum class Kind { Headless, Window };

    // `clips`: the sound effects, shared with other runs; none: they are synthesised here.
    GameBackends(World& world, const LaunchOptions& options, DeploymentSettings deployment, HouseAdMode adMode,
                 std::ostream& err, Kind kind = Kind::Headless, PlatformBackends platform = {},
                 std::shared_ptr<ClipSet> clips = nullptr);
    ~GameBackends();
    GameBackends(const GameBackends&) = delete;
    GameBackends& operator=(const GameBackends&) = delete;

    // Binds every service in the container; makes the ad SDK's object in the scene.
    void Bind(World& world);
    // At start: asks for the remote settings.
    void Start() { _remote.Fetch(); }

    AudioSource& Source() { return _source; }
    PreferenceStore& Store() { return _prefs; }
    Sharing& GetSharing() { return *_sharing; }
    // A game controller was plugged in or out: rumble follows it (the window's haptics only).
    void ControllersChanged();

private:
    DeploymentSettings _deployment;
    HouseAdMode _adMode;
    // On disk, or in memory with LaunchOptions::memoryStores.
    SqlitePreferenceStore* _sqliteStore = nullptr;  // _store when on disk, flushed at the end; set by _store's making
    std::unique_ptr<PreferenceStore> _store;
    WrittenPreferenceStore _prefs;  // _store, telling the platform of each write
    std::unique_ptr<HttpTransport> _http;
    RemoteSettings _remote;
    // Analytics' log: one of the two is made.
    std::optional<EventStore> _events;
    std::optional<MemoryAnalyticsStore> _memoryEvents;
    Analytics _analytics;
    AttributionClient _attribution;
    std::unique_ptr<UrlOpener> _urlOpener;
    std::unique_ptr<Sharing> _sharing;
    std::shared_ptr<ClipSet> _clips;  // before the mixer: its voices borrow them
    Mixer _mixer;
    std::unique_ptr<AudioOutput> _output;
    AudioOutputStep _outputStep;
    AudioSource _source;
    std::unique_ptr<Haptics> _haptics;
    SdlRumble* _rumble = nullptr;  // _haptics on a window run
    HeadlessReplayDirector _headlessDirector;
    ReplayDirector* _director;  // the platform's, or _headlessDirector
};

}  // namespace plunge
