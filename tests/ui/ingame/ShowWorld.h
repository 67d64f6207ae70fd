#pragma once

#include "app/GameFlowLinks.h"
#include "app/TraceJson.h"
#include "camera/MainCam.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PlayOptions.h"
#include "core/ResourceManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/world/World.h"
#include "stages/StageManager.h"
#include "ui/ingame/InGamePrefabs.h"

#include <memory>
#include <string>
#include <vector>

namespace plunge::test {

// A world with the game's flow controller on an in-memory store, no stage prepared, and the
// interface assets of the in-game layer. Pushes that would prepare a stage or reach the
// services (Lobby, InGame, the end of an attempt) need the whole game scene and are not made.
class ShowWorld {
public:
    ShowWorld()
        : dataManager(gameSettings, store, nullptr),
          _stageHolder(world.GetScene().CreateTemplate("Stages")),
          stageManager(_stageHolder->AddComponent<StageManager>()),
          flipImagePrefab(InGamePrefabs::FlipImage(world.GetScene())),
          amazingPrefab(InGamePrefabs::AmazingParticle(world.GetScene())),
          gaugeParticlePrefab(world.GetScene(), "GaugeParticle"),
          jumpParticlePrefab(world.GetScene(), "JumpParticle"),
          resourceSettings(ResourceSettings()),
          resourceManager(resourceSettings, world.GetContainer()),
          flowLinks(GameFlowLinks::Collaborators{&stageManager, &resourceManager}),
          gameManager(Collaborators()),
          canvas(UiFactory::CreateCanvas(world.GetScene(), "Canvas")) {
        world.GetTrace().AddListener([this](const TraceEvent& event) { events.push_back(event); });
        Container& container = world.GetContainer();
        container.BindInstance(gameManager);
        container.BindInstance(resourceManager);
        container.BindInstance(cameraSettings);
        container.BindInstance(playOptions);
    }
    ~ShowWorld() { world.Shutdown(); }
    ShowWorld(const ShowWorld&) = delete;
    ShowWorld& operator=(const ShowWorld&) = delete;

    // The values of one trace field over the events of `kind`, in order.
    std::vector<std::string> Values(const std::string& kind, const std::string& field) const {
        std::vector<std::string> values;
        for (const TraceEvent& event : events) {
            if (event.kind == kind && event.fields.Contains(field)) values.push_back(TraceJson::ToJson(event.fields[field]).dump());
        }
        return values;
    }
    // Live top-level objects called `name`, and their descendants of that name.
    int CountObjects(const std::string& name) {
        int count = 0;
        for (const auto& root : world.GetScene().Roots()) CountIn(*root, name, count);
        return count;
    }

    std::vector<TraceEvent> events;  // before the world, which records into it until it goes
    World world;
    MemoryPreferenceStore store;
    GameSettings::Settings gameSettingsRecord;
    GameSettings gameSettings{gameSettingsRecord};
    DataManager dataManager;
    PlayOptions playOptions{store};

private:
    std::unique_ptr<GameObject> _stageHolder;

public:
    StageManager& stageManager;
    Prefab flipImagePrefab;
    Prefab amazingPrefab;
    Prefab gaugeParticlePrefab;
    Prefab jumpParticlePrefab;
    ResourceManager::Settings resourceSettings;
    ResourceManager resourceManager;
    MainCam::Settings cameraSettings;
    GameFlowLinks flowLinks;
    GameManager gameManager;
    Canvas& canvas;

private:
    ResourceManager::Settings ResourceSettings() const {
        ResourceManager::Settings settings;
        settings.flipImagePrefab = &flipImagePrefab;
        settings.amazingParticle = &amazingPrefab;
        settings.gaugeParticle = &gaugeParticlePrefab;
        settings.jumpParticle = &jumpParticlePrefab;
        return settings;
    }
    GameManager::Collaborators Collaborators() {
        GameManager::Collaborators collaborators;
        collaborators.dataManager = &dataManager;
        collaborators.scene = &flowLinks;
        collaborators.resourceManager = &resourceManager;
        collaborators.trace = &world.GetTrace();
        return collaborators;
    }
    static void CountIn(const GameObject& object, const std::string& name, int& count) {
        if (object.IsDestroyed()) return;
        if (object.name == name) ++count;
        for (const auto& child : object.Children()) CountIn(*child, name, count);
    }
};

}  // namespace plunge::test
