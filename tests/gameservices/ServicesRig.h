#pragma once

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "engine/World.h"
#include "engine/ads/ScriptedAdSdk.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/AttributionClient.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSet.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/Mixer.h"
#include "engine/haptics/HapticRecorder.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/settings/DeploymentSettings.h"
#include "services/AudioHandler.h"
#include "services/MaxMediation.h"
#include "services/ThirdPartyManager.h"
#include "services/VibrationsHandler.h"
#include "support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace plunge::test {

inline const std::string kInterstitialUnit = "0123456789abcdef";
inline const std::string kRewardedUnit = "fedcba9876543210";
inline const std::string kBannerUnit = "00112233445566aa";

// The service hub with its ad wrapper and players on one object, over the scripted ad SDK, a
// memory store, local analytics and attribution, and a game flow that reads the store (no stage
// or diver: never push Lobby on it). The store outlives the rig's world when given, so a test
// can start the game again on the same saved data.
class ServicesRig {
public:
    explicit ServicesRig(std::shared_ptr<MemoryPreferenceStore> keptStore = nullptr)
        : store(keptStore ? std::move(keptStore) : std::make_shared<MemoryPreferenceStore>()) {
        world.GetTrace().AddListener([this](const TraceEvent& event) { events.push_back(event); });
        world.AddSystem(analytics);
        world.AddSystem(attribution);
        GameObject& services = world.GetScene().CreateObject("Services");
        hub = &services.AddComponent<ThirdPartyManager>();
        mediation = &services.AddComponent<MaxMediation>();
        audio = &services.AddComponent<AudioHandler>(source);
        vibrations = &services.AddComponent<VibrationsHandler>();
        GameManager::Collaborators collaborators;
        collaborators.dataManager = &dataManager;
        collaborators.thirdPartyManager = hub;
        collaborators.trace = &world.GetTrace();
        gameManager = std::make_unique<GameManager>(collaborators);
    }

    // The components go first: they hold the players and services declared below.
    ~ServicesRig() { world.Shutdown(); }
    ServicesRig(const ServicesRig&) = delete;
    ServicesRig& operator=(const ServicesRig&) = delete;

    // Binds everything and boots the world.
    void Boot() {
        Container& c = world.GetContainer();
        c.BindInstance(*gameManager);
        c.BindInstance(dataManager);
        c.BindInstance(analytics);
        c.BindInstance(attribution);
        c.BindInstance(urlOpener);
        c.BindInstance<HapticRecorder, Haptics>(haptics);
        c.BindInstance<ScriptedAdSdk, AdSdk>(sdk);
        c.BindInstance(deployment);
        c.BindInstance(clips);
        c.BindInstance(audioSettings);
        c.BindInstance(*hub);
        c.BindInstance(*mediation);
        c.BindInstance(*audio);
        c.BindInstance(*vibrations);
        world.Boot();
    }

    // The events of one kind, in order.
    std::vector<TraceEvent> Events(const std::string& kind) const {
        std::vector<TraceEvent> found;
        for (const TraceEvent& event : events) {
            if (event.kind == kind) found.push_back(event);
        }
        return found;
    }
    // The analytics events named `name`, each as its parameter list.
    std::vector<nlohmann::ordered_json> Logged(const std::string& name) const {
        std::vector<nlohmann::ordered_json> found;
        for (const TraceEvent& event : Events("analytics")) {
            if (event.fields["event"] == name) found.push_back(event.fields["params"]);
        }
        return found;
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& line : sdk.Calls()) n += line == call ? 1 : 0;
        return n;
    }

    std::vector<TraceEvent> events;  // before the world: its teardown may still record
    TempDir dir;
    std::shared_ptr<MemoryPreferenceStore> store;
    World world;
    GameSettings::Settings gameSettingsRecord;
    GameSettings gameSettings{gameSettingsRecord};
    DataManager dataManager{gameSettings, *store, nullptr};
    Analytics analytics{world.GetTime(), world.GetTrace(), dir.Path(), {}};
    AttributionClient attribution{world.GetTrace(), dir.Path(), {}};
    UrlOpener urlOpener{world.GetTrace(), UrlOpener::Mode::Headless};
    Mixer mixer;
    AudioSource source{mixer, world.GetTrace()};
    ClipSet clips = ClipSynth::All();
    AudioHandler::Settings audioSettings;
    HapticRecorder haptics{world.GetTrace()};
    ScriptedAdSdk sdk;
    DeploymentSettings deployment = DeploymentSettings::Load(std::nullopt, dir.Path(),
        FixedEnvironment({{"PLUNGE_AD_INTERSTITIAL_UNIT", kInterstitialUnit},
                          {"PLUNGE_AD_REWARDED_UNIT", kRewardedUnit},
                          {"PLUNGE_AD_BANNER_UNIT", kBannerUnit}}));
    std::unique_ptr<GameManager> gameManager;
    ThirdPartyManager* hub = nullptr;
    MaxMediation* mediation = nullptr;
    AudioHandler* audio = nullptr;
    VibrationsHandler* vibrations = nullptr;
};

}  // namespace plunge::test
