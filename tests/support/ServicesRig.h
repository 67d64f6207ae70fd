#pragma once

#include "support/RigBase.h"
#include "app/GameFlowLinks.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "services/AudioHandler.h"
#include "services/MaxMediation.h"
#include "services/ThirdPartyManager.h"
#include "services/VibrationsHandler.h"

#include <memory>

namespace plunge::test {

// The service hub with its ad wrapper and players on one object, and a game flow that reads the
// store but has no stage or diver: never push Lobby on it (GameRig has the whole game).
class ServicesRig : public RigBase {
public:
    explicit ServicesRig(std::shared_ptr<MemoryPreferenceStore> keptStore = nullptr) : RigBase(std::move(keptStore)) {
        GameObject& services = world.GetScene().CreateObject("Services");
        hub = &services.AddComponent<ThirdPartyManager>();
        mediation = &services.AddComponent<MaxMediation>();
        audio = &services.AddComponent<AudioHandler>(source);
        vibrations = &services.AddComponent<VibrationsHandler>();
        GameFlowLinks::Collaborators links;
        links.thirdPartyManager = hub;
        flowLinks = std::make_unique<GameFlowLinks>(links);
        GameManager::Collaborators collaborators;
        collaborators.dataManager = &dataManager;
        collaborators.feedback = flowLinks.get();
        collaborators.trace = &world.GetTrace();
        gameManager = std::make_unique<GameManager>(collaborators);
    }
    ~ServicesRig() { world.Shutdown(); }

    // Binds everything and boots the world.
    void Boot() {
        BindBackends();
        Container& c = world.GetContainer();
        c.BindInstance(*gameManager);
        c.BindInstance(dataManager);
        c.BindInstance(audioSettings);
        c.BindInstance(*hub);
        c.BindInstance(*mediation);
        c.BindInstance(*audio);
        c.BindInstance(*vibrations);
        c.BindInstance(playOptions);
        world.Boot();
    }

    GameSettings::Settings gameSettingsRecord;
    GameSettings gameSettings{gameSettingsRecord};
    DataManager dataManager{gameSettings, *store, nullptr};
    AudioHandler::Settings audioSettings;
    std::unique_ptr<GameFlowLinks> flowLinks;
    std::unique_ptr<GameManager> gameManager;
    ThirdPartyManager* hub = nullptr;
    MaxMediation* mediation = nullptr;
    AudioHandler* audio = nullptr;
    VibrationsHandler* vibrations = nullptr;
};

}  // namespace plunge::test
