/*
 * Puts a whole game together in a test world. Boot reads the settings and the stage catalogue from
 * the assets folder, builds the scene and interface objects, binds them in the world's container
 * and only then starts the world. The other calls rely on that: Game resolves from those bindings,
 * while EnterLobby, Down and Up push a state or a finger and step the world so that it takes
 * effect. The prefabs and settings sit in Assets, which lives as long as the rig.
 */
#include "GameRig.h"

#include "camera/MainCamBuilder.h"
#include "core/GameInstaller.h"
#include "core/GameManager.h"
#include "core/GameSettingInstaller.h"
#include "core/SettingsFile.h"
#include "diver/BoardPrefab.h"
#include "diver/DiverPrefab.h"
#include "diver/WaterEnterParticle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "input/UserInputHandler.h"
#include "services/AudioHandler.h"
#include "services/MaxMediation.h"
#include "services/ThirdPartyManager.h"
#include "services/VibrationsHandler.h"
#include "stages/CommonUI.h"
#include "stages/MapProgressUI.h"
#include "stages/MissionBoxUI.h"
#include "stages/StageCatalogueBuilder.h"
#include "stages/StageCatalogueFile.h"
#include "stages/StageManager.h"
#include "ui/ingame/InGamePrefabs.h"
#include "ui/ingame/InGameUI.h"
#include "ui/ingame/InGameUIBuilder.h"
#include "ui/ingame/TransitionUI.h"
#include "ui/ingame/TransitionUIBuilder.h"
#include "ui/screens/LobbyUI.h"
#include "ui/screens/LobbyUIBuilder.h"
#include "ui/screens/ResultUI.h"
#include "ui/screens/ResultUIBuilder.h"

#include <stdexcept>

namespace plunge::test {

namespace {

std::filesystem::path AssetsDir() { return std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets"; }

// Works for any result with Ok() and error. A file that fails to load throws here with its name
// and reason, so a test stops at the cause instead of playing on with half-read data.
template <typename T>
T Loaded(T result, const char* file) {
    if (!result.Ok()) throw std::runtime_error(std::string(file) + ": " + result.error);
    return result;
}

// The mission boxes and the map-progress bar, enough for CommonUI to draw into.
CommonUI& BuildCommonUI(Canvas& canvas) {
    RectTransform& root = UiFactory::CreateElement(canvas.Rect(), "CommonUI");
    std::vector<MissionBoxUI*> boxes;
    // One box for each mission the catalogue format has room for, kept in index order.
    for (int i = 0; i < StageCatalogueFile::kMissionBoxes; ++i) {
        RectTransform& box = UiFactory::CreateElement(root, "Box" + std::to_string(i));
        Text& title = UiFactory::CreateElement(box, "Title").GetGameObject().AddComponent<Text>();
        Text& score = UiFactory::CreateElement(box, "Score").GetGameObject().AddComponent<Text>();
        Image& success = UiFactory::CreateElement(box, "Success").GetGameObject().AddComponent<Image>();
        Image& fail = UiFactory::CreateElement(box, "Fail").GetGameObject().AddComponent<Image>();
        MissionBoxUI& boxUI = box.GetGameObject().AddComponent<MissionBoxUI>();
        boxUI.Setup(title, score, success, fail);
        boxes.push_back(&boxUI);
    }
    RectTransform& bar = UiFactory::CreateElement(root, "MapProgress");
    Text& stage = UiFactory::CreateElement(bar, "Stage").GetGameObject().AddComponent<Text>();
    RectTransform& gauge = UiFactory::CreateElement(bar, "Gauge");
    RectTransform& medal = UiFactory::CreateElement(bar, "Medal");
    MapProgressUI& progress = bar.GetGameObject().AddComponent<MapProgressUI>();
    progress.Setup(stage, gauge, medal);
    CommonUI& common = root.GetGameObject().AddComponent<CommonUI>();
    // The second argument is null because the rig builds no element for it.
    common.Setup(boxes, nullptr, progress);
    return common;
}

}  // namespace

// The board and the diver start as empty prefabs and are filled in the constructor's body, while
// the flip image and the amazing particle arrive already built. The settings are filled later, in
// Boot.
struct GameRig::Assets {
    explicit Assets(Scene& scene)
        : board(scene, "DivingBoard"), diver(scene, "Player"), effect(scene, "Effect"),
          flipImage(InGamePrefabs::FlipImage(scene)), amazing(InGamePrefabs::AmazingParticle(scene)) {
        BoardPrefab::Build(board);
        DiverPrefab::Build(diver);
    }

    Prefab board;
    Prefab diver;
    Prefab effect;  // every particle effect: the tests look at none of them
    Prefab flipImage;
    Prefab amazing;
    GameSettingInstaller settings;
};

// The prefabs are made in the world's own scene, so the world has to be ready before this member
// is.
GameRig::GameRig(std::shared_ptr<MemoryPreferenceStore> keptStore)
    : RigBase(std::move(keptStore)), _assets(std::make_unique<Assets>(world.GetScene())) {}

// The body runs before any member is destroyed, so the prefabs and settings are still alive while
// the world shuts down.
GameRig::~GameRig() { world.Shutdown(); }

// Needs Boot first, which installs the bindings it resolves from.
GameManager& GameRig::Game() { return world.GetContainer().Resolve<GameManager>(); }

void GameRig::Boot() {
    const SettingsFile::Result file = Loaded(SettingsFile::Load(AssetsDir()), "settings.json");
    GameSettingInstaller& settings = _assets->settings;
    settings.GameSettings = file.gameSettings;
    settings.AudioHandler = file.audioHandler;
    settings.MainCamera = file.mainCam;
    // The one plain effect prefab fills four of the eight slots. These are addresses into _assets,
    // so that object must not be replaced or freed while the world runs.
    settings.ResourceInstaller = ResourceManager::Settings{&_assets->board, &_assets->diver, &_assets->effect,
        &_assets->effect, &_assets->effect, &_assets->flipImage, &_assets->effect, &_assets->amazing};

    Scene& scene = world.GetScene();
    GameObject& stages = scene.CreateObject("Stages");
    stageManager = &stages.AddComponent<StageManager>();
    GameObject& splashObject = scene.CreateObject("Splash");
    WaterEnterParticle& splash = splashObject.AddComponent<WaterEnterParticle>();
    // Switched off before the world boots, so the splash starts out inactive.
    splashObject.SetActive(false);
    StageCatalogueBuilder::Build(*stageManager, Loaded(StageCatalogueFile::Load(AssetsDir()), "stages.json").data, splash);
    MainCam& mainCam = MainCamBuilder::Build(scene);

    canvas = &UiFactory::CreateCanvas(scene, "Interface");
    CommonUI& commonUI = BuildCommonUI(*canvas);
    inGameUI = &InGameUIBuilder::Build(*canvas);
    lobbyUI = &LobbyUIBuilder::Build(*canvas);
    resultUI = &ResultUIBuilder::Build(*canvas);
    TransitionUI& transition = TransitionUIBuilder::Build(*canvas);

    GameObject& services = scene.CreateObject("Services");
    hub = &services.AddComponent<ThirdPartyManager>();
    mediation = &services.AddComponent<MaxMediation>();
    AudioHandler& audio = services.AddComponent<AudioHandler>(source);
    VibrationsHandler& vibrations = services.AddComponent<VibrationsHandler>();
    input = &scene.CreateObject("Input").AddComponent<UserInputHandler>();

    // The objects built above are bound as instances, so what the game resolves are the same
    // objects that tests reach through the rig's pointers.
    Container& c = world.GetContainer();
    BindBackends();
    GameInstaller::InstallBindings(c, world);
    settings.InstallBindings(c);
    c.BindInstance(*stageManager);
    c.BindInstance(mainCam);
    c.BindInstance(*hub);
    c.BindInstance(commonUI);
    c.BindInstance(*lobbyUI);
    c.BindInstance(*inGameUI);
    c.BindInstance(*resultUI);
    c.BindInstance(transition);
    c.BindInstance(*input);
    c.BindInstance(*mediation);
    c.BindInstance(audio);
    c.BindInstance(vibrations);
    // Boot comes after every binding, since whatever is resolved while the world starts must
    // already be in the container. The step then runs a first frame before the test takes over.
    world.Boot();
    world.Step();
}

// Sets the state directly and then waits out the lobby's preparation. The cast drops a part frame
// and two more are added: a preparation of 0.5 s would step 30 + 2 = 32 frames.
void GameRig::EnterLobby() {
    Game().gameStateSubject.OnNext(GameStates::Lobby);
    world.Step(static_cast<int>(LobbyUI::kPrepareSeconds * 60.0f) + 2);
}

// The touch is only queued, and the step lets the world take it in, so each call costs one frame.
void GameRig::Down(glm::vec2 at, int finger) {
    world.Fingers().QueueDown(at, finger);
    world.Step();
}

// A Down followed by an Up is therefore a tap spread over two frames, not one.
void GameRig::Up(glm::vec2 at, int finger) {
    world.Fingers().QueueUp(at, finger);
    world.Step();
}

}  // namespace plunge::test
