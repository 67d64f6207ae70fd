#pragma once

#include "app/AudioOutputStep.h"
#include "app/LaunchOptions.h"
#include "engine/ads/HouseAdMode.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/AttributionClient.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSet.h"
#include "engine/audio/Mixer.h"
#include "engine/device/HeadlessUrlOpener.h"
#include "engine/haptics/NullHaptics.h"
#include "engine/platform/curl/CurlTransport.h"
#include "engine/platform/sqlite/EventStore.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/remote/RemoteSettings.h"
#include "engine/settings/DeploymentSettings.h"

#include <memory>
#include <ostream>

namespace plunge {

class HouseAdSdk;
class World;

// What the game reaches outside itself on a headless run: the preference store in the data
// directory, remote settings, analytics and attribution (each local unless the deployment
// settings give its address) over libcurl, the house ad SDK, a mixer into silence or a WAV file, haptics
// that are only traced, and a URL opener that only records. Every HTTP answer lands at a fixed
// game time after its request (HttpPacing); the window game's backends pass an HttpPacing
// without a clock instead, so answers land as they come.
class GameBackends {
public:
    GameBackends(World& world, const LaunchOptions& options, DeploymentSettings deployment, HouseAdMode adMode,
                 std::ostream& err);
    ~GameBackends();
    GameBackends(const GameBackends&) = delete;
    GameBackends& operator=(const GameBackends&) = delete;

    // Binds every service in the container; makes the ad SDK's object in the scene.
    void Bind(World& world);
    // At start: asks for the remote settings.
    void Start() { _remote.Fetch(); }

    AudioSource& Source() { return _source; }
    PreferenceStore& Store() { return _store; }

private:
    DeploymentSettings _deployment;
    HouseAdMode _adMode;
    SqlitePreferenceStore _store;
    CurlTransport _http;
    RemoteSettings _remote;
    EventStore _events;  // Analytics' log
    Analytics _analytics;
    AttributionClient _attribution;
    HeadlessUrlOpener _urlOpener;
    ClipSet _clips;  // before the mixer: its voices borrow them
    Mixer _mixer;
    std::unique_ptr<AudioOutput> _output;
    AudioOutputStep _outputStep;
    AudioSource _source;
    NullHaptics _haptics;
};

}  // namespace plunge
