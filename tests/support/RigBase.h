#pragma once

#include "core/HeadlessReplayDirector.h"
#include "engine/ads/ScriptedAdSdk.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/AttributionClient.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSet.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/Mixer.h"
#include "engine/device/HeadlessUrlOpener.h"
#include "engine/haptics/HapticRecorder.h"
#include "engine/http/PlatformTransport.h"
#include "engine/platform/sqlite/EventStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/settings/DeploymentSettings.h"
#include "engine/world/World.h"
#include "support/TempDir.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plunge::test {

inline const std::string kInterstitialUnit = "0123456789abcdef";
inline const std::string kRewardedUnit = "fedcba9876543210";
inline const std::string kBannerUnit = "00112233445566aa";

// An analytics parameter list as RigBase::Logged gives it, in order.
inline std::vector<std::pair<std::string, std::string>> Pairs(
    std::initializer_list<std::pair<const char*, const char*>> pairs) {
    return {pairs.begin(), pairs.end()};
}

// A world with what the services reach outside the game: the scripted ad SDK, a memory store,
// local analytics and attribution, a silent mixer, a haptics recorder; and the trace it records.
// The store outlives the world when given, so a test can start again on the same saved data.
class RigBase {
public:
    explicit RigBase(std::shared_ptr<MemoryPreferenceStore> keptStore)
        : store(keptStore ? std::move(keptStore) : std::make_shared<MemoryPreferenceStore>()) {
        world.GetTrace().AddListener([this](const TraceEvent& event) { events.push_back(event); });
        world.AddSystem(analytics);
        world.AddSystem(attribution);
    }
    // The scene goes first: its components hold the services declared below.
    ~RigBase() { world.Shutdown(); }
    RigBase(const RigBase&) = delete;
    RigBase& operator=(const RigBase&) = delete;

    void BindBackends() {
        Container& c = world.GetContainer();
        c.BindInstance<MemoryPreferenceStore, PreferenceStore>(*store);
        c.BindInstance(analytics);
        c.BindInstance(attribution);
        c.BindInstance<HeadlessUrlOpener, UrlOpener>(urlOpener);
        c.BindInstance<HeadlessReplayDirector, ReplayDirector>(director);
        c.BindInstance<HapticRecorder, Haptics>(haptics);
        c.BindInstance<AdSdk>(*adSdk);
        c.BindInstance(deployment);
        c.BindInstance(clips);
    }

    // The events of one kind, in order.
    std::vector<TraceEvent> Events(const std::string& kind) const {
        std::vector<TraceEvent> found;
        for (const TraceEvent& event : events) {
            if (event.kind == kind) found.push_back(event);
        }
        return found;
    }
    using Params = std::vector<std::pair<std::string, std::string>>;
    // The analytics events named `name`, each as its parameters in order.
    std::vector<Params> Logged(const std::string& name) const {
        std::vector<Params> found;
        for (const TraceEvent& event : Events("analytics")) {
            if (event.fields["event"] != TraceValue(name)) continue;
            Params& params = found.emplace_back();
            for (const TraceValue& pair : event.fields["params"].Items()) {
                params.emplace_back(pair.Items().at(0).Text(), pair.Items().at(1).Text());
            }
        }
        return found;
    }
    // How often the SDK was called with exactly `call`.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& line : sdk.Calls()) n += line == call ? 1 : 0;
        return n;
    }

    std::vector<TraceEvent> events;  // before the world: its teardown may still record
    TempDir dir;
    std::shared_ptr<MemoryPreferenceStore> store;
    World world;
    std::unique_ptr<HttpTransport> http = MakePlatformTransport();
    EventStore eventLog{dir.Path() / EventLog::kFileName, world.GetTrace(), nullptr};
    Analytics analytics{world.GetTime(), world.GetTrace(), eventLog, *http, {}};
    AttributionClient attribution{world.GetTrace(), dir.Path(), *http, {}};
    HeadlessUrlOpener urlOpener{world.GetTrace()};
    HeadlessReplayDirector director{world.GetTrace()};
    Mixer mixer;
    AudioSource source{mixer, world.GetTrace()};
    ClipSet clips = ClipSynth::All();
    HapticRecorder haptics{world.GetTrace()};
    ScriptedAdSdk sdk;
    // The SDK the game is given; point it elsewhere before booting to use another.
    AdSdk* adSdk = &sdk;
    DeploymentSettings deployment = DeploymentSettings::Load(std::nullopt, dir.Path(),
        FixedEnvironment({{"PLUNGE_AD_INTERSTITIAL_UNIT", kInterstitialUnit},
                          {"PLUNGE_AD_REWARDED_UNIT", kRewardedUnit},
                          {"PLUNGE_AD_BANNER_UNIT", kBannerUnit}}));
};

}  // namespace plunge::test
