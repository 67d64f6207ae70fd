/*
 * Builds the game's scene in code and binds its objects for injection. Prefabs come first, because
 * the settings refer to them by name; then the stages, camera, interface and services; the
 * container is filled last, when the objects exist. A single table of names and makers drives both
 * the building and the list that GameAssets checks settings against, so the two cannot drift
 * apart. The returned GameScene owns the prefabs, settings and scripts that the scene reads.
 */
#include "app/GameSceneBuilder.h"

#include "app/DataFileError.h"
#include "app/GameAssets.h"
#include "app/GameInstaller.h"
#include "app/StartError.h"
#include "camera/MainCam.h"
#include "camera/MainCamBuilder.h"
#include "diver/BoardPrefab.h"
#include "diver/DiverPrefab.h"
#include "diver/EffectPrefabs.h"
#include "diver/WaterPrefab.h"
#include "engine/ui/UiFactory.h"
#include "engine/world/World.h"
#include "input/TutorialUI.h"
#include "input/TutorialUIBuilder.h"
#include "input/UserInputHandler.h"
#include "services/AudioHandler.h"
#include "services/MaxMediation.h"
#include "services/ThirdPartyManager.h"
#include "services/VibrationsHandler.h"
#include "stages/CommonUI.h"
#include "stages/CommonUIBuilder.h"
#include "stages/StageCatalogueBuilder.h"
#include "stages/StageManager.h"
#include "ui/ingame/GameLoadingUIBuilder.h"
#include "ui/ingame/InGamePrefabs.h"
#include "ui/ingame/InGameUI.h"
#include "ui/ingame/InGameUIBuilder.h"
#include "ui/ingame/TransitionUI.h"
#include "ui/ingame/TransitionUIBuilder.h"
#include "ui/screens/DiveCoach.h"
#include "ui/screens/LobbyUI.h"
#include "ui/screens/LobbyUIBuilder.h"
#include "ui/screens/ResultUI.h"
#include "ui/screens/ResultUIBuilder.h"
#include "ui/screens/SettingsUI.h"

#include <string>
#include <string_view>
#include <utility>

namespace plunge {

namespace {

using PrefabMaker = void (*)(Scene& scene, PrefabLibrary& prefabs, const std::string& name);

// Every prefab the game builds, by the name settings.json may give it.
constexpr std::pair<std::string_view, PrefabMaker> kPrefabs[] = {
    {"DivingBoard", [](Scene& s, PrefabLibrary& p, const std::string& n) { BoardPrefab::Build(p.Create(s, n)); }},
    {"Player", [](Scene& s, PrefabLibrary& p, const std::string& n) { DiverPrefab::Build(p.Create(s, n)); }},
    {"FlipImage", [](Scene& s, PrefabLibrary& p, const std::string& n) { p.Add(n, InGamePrefabs::FlipImage(s)); }},
    {"AmazingParticle", [](Scene& s, PrefabLibrary& p, const std::string& n) { p.Add(n, InGamePrefabs::AmazingParticle(s)); }},
    {"FlipText", [](Scene& s, PrefabLibrary& p, const std::string& n) { p.Add(n, InGamePrefabs::FlipText(s)); }},
    {"SuccessParticle", [](Scene& s, PrefabLibrary& p, const std::string& n) { p.Add(n, EffectPrefabs::SuccessParticle(s)); }},
    {"JumpParticle", [](Scene& s, PrefabLibrary& p, const std::string& n) { p.Add(n, EffectPrefabs::JumpParticle(s)); }},
    {"GaugeParticle", [](Scene& s, PrefabLibrary& p, const std::string& n) { p.Add(n, EffectPrefabs::GaugeParticle(s)); }},
};

void BuildPrefabs(Scene& scene, PrefabLibrary& prefabs) {
    // Each maker registers its result under the table's name: the board and diver are built onto
    // an object the library creates, the others are made first and then added.
    for (const auto& [name, make] : kPrefabs) make(scene, prefabs, std::string(name));
}

}  // namespace

// The views point at string literals in the table, so they stay valid for the whole program. A
// prefab added to the table is accepted in settings.json with no other change.
std::vector<std::string_view> GameSceneBuilder::PrefabNames() {
    std::vector<std::string_view> names;
    for (const auto& prefab : kPrefabs) names.push_back(prefab.first);
    return names;
}

std::unique_ptr<GameScene> GameSceneBuilder::Build(World& world, const GameAssets& assets, AudioSource& source,
                                                   Options options) {
    // On the heap, so its members keep their address when the pointer is returned; the container
    // and the scene are given references to them.
    auto game = std::make_unique<GameScene>();
    Scene& scene = world.GetScene();
    BuildPrefabs(scene, game->prefabs);
    GameSettingInstaller& settings = game->settings;
    settings.GameSettings = assets.settings.gameSettings;
    settings.AudioHandler = assets.settings.audioHandler;
    // Copied into the GameScene, because the binding further down refers to this copy and not to
    // the caller's assets. The list is empty when the assets were read without clearing scripts.
    game->clearingScripts = assets.clears.scripts;
    settings.MainCamera = assets.settings.mainCam;
    try {
        // Needs BuildPrefabs to have run, since it looks up the names from settings.json in the
        // library.
        settings.ResourceInstaller = game->prefabs.Resolve(assets.settings.resources);
    } catch (const DataFileError& error) {
        // Rethrown as the error type that Load also uses, so a caller handles one kind of failed
        // start. Names checked by GameAssets should not get this far, but assets can reach Build
        // without passing through Load.
        throw StartError(error.what());
    }

    GameObject& stages = scene.CreateObject("Stages");
    game->stageManager = &stages.AddComponent<StageManager>();
    // Made before the catalogue, which takes it as an argument. Its name is not in the table
    // above, so settings.json cannot choose it as a resource.
    WaterEnterParticle& splash = WaterPrefab::BuildSplash(game->prefabs.Create(scene, "Splash"));
    StageCatalogueBuilder::Build(*game->stageManager, assets.stages.data, splash);
    MainCam& mainCam = MainCamBuilder::Build(scene);

    game->canvas = &UiFactory::CreateCanvas(scene, "Interface");
    CommonUI& commonUI = CommonUIBuilder::Build(*game->canvas);
    game->inGameUI = &InGameUIBuilder::Build(*game->canvas);
    game->lobbyUI = &LobbyUIBuilder::Build(*game->canvas, assets.settings.lobby.socialUrl);
    // One build makes both the result screen and its settings panel, so the two pointers below
    // come from the same result.
    const ResultUIBuilder::Built result = ResultUIBuilder::Build(*game->canvas);
    game->resultUI = &result.resultUI;
    game->settingsUI = &result.settingsUI;
    TransitionUI& transition = TransitionUIBuilder::Build(*game->canvas);
    // Left null without the option; it is reached through the GameScene and is not bound below.
    if (options.loadingScreen) game->loadingUI = &GameLoadingUIBuilder::Build(*game->canvas);

    GameObject& services = scene.CreateObject("Services");
    game->hub = &services.AddComponent<ThirdPartyManager>();
    game->mediation = &services.AddComponent<MaxMediation>();
    AudioHandler& audio = services.AddComponent<AudioHandler>(source);
    VibrationsHandler& vibrations = services.AddComponent<VibrationsHandler>();
    game->input = &scene.CreateObject("Input").AddComponent<UserInputHandler>();
    // With the tutorial on, the coach is told which stage the tutorial uses; with nullopt it has
    // no such stage.
    DiveCoach& coach = scene.CreateObject("Coach").AddComponent<DiveCoach>(
        options.tutorial ? std::optional<int>(TutorialUI::kTutorialStage) : std::nullopt);
    // Comes after the input handler, which the tutorial takes by reference.
    if (options.tutorial) game->tutorialUI = &TutorialUIBuilder::Build(*game->canvas, *game->input);

    Container& c = world.GetContainer();
    // The plain services are bound first, then the settings, then the scene objects made above.
    // Anything added to the scene for injection needs its own line below.
    GameInstaller::InstallBindings(c, world);
    settings.InstallBindings(c);
    c.BindInstance(game->clearingScripts);
    // Where a line names two or more types, each of them resolves to this same object, so code
    // that knows only the interface shares it with code that knows the class.
    c.BindInstance<StageManager, DiveStages>(*game->stageManager);
    c.BindInstance<MainCam, DiverCamera>(mainCam);
    c.BindInstance(*game->hub);
    c.BindInstance(commonUI);
    c.BindInstance(*game->lobbyUI);
    c.BindInstance<DiveCoach, ClearingMark>(coach);
    c.BindInstance<InGameUI, CrashReaction, EntryReactions>(*game->inGameUI);
    c.BindInstance(*game->resultUI);
    c.BindInstance(*game->settingsUI);
    c.BindInstance(transition);
    c.BindInstance(*game->input);
    // Bound only when built, so code that can run without the tutorial must allow for its absence
    // from the container.
    if (game->tutorialUI != nullptr) c.BindInstance(*game->tutorialUI);
    c.BindInstance(*game->mediation);
    c.BindInstance(audio);
    c.BindInstance(vibrations);
    // The caller must keep this alive as long as the world uses the scene, since the bound
    // clearing scripts live inside it.
    return game;
}

}  // namespace plunge
