/*
 * Runs the whole game inside a test, one frame at a time. Boot loads the assets, binds the
 * services, builds the scene and starts the world, in that order; EnterLobby then steps until
 * touches are accepted. Input is queued and followed by a frame, so the game has seen it when the
 * call returns.
 */
#include "support/GameRig.h"
#include "support/Bounded.h"

#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/GameSceneBuilder.h"
#include "core/GameManager.h"
#include "diver/PhysicsLayers.h"
#include "engine/input/ElementLocator.h"
#include "ui/screens/LobbyUI.h"

namespace plunge::test {

GameRig::GameRig(std::shared_ptr<MemoryPreferenceStore> keptStore) : RigBase(std::move(keptStore)) {
    PhysicsLayers::Apply(physics);
}

// Shuts the world down in the body, before the scene and the assets it reads are destroyed as
// members.
GameRig::~GameRig() { world.Shutdown(); }

GameManager& GameRig::Game() { return world.GetContainer().Resolve<GameManager>(); }

void GameRig::Boot() {
    _assets = std::make_unique<GameAssets>(GameAssets::Load(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets"));
    BindBackends();
    _scene = GameSceneBuilder::Build(world, *_assets, source, {.loadingScreen = false});
    world.Boot();
    world.Step();
}

// A failed ASSERT leaves only this function; the calling test carries on unless it checks for the
// failure.
void GameRig::EnterLobby() {
    Game().gameStateSubject.OnNext(GameStates::Lobby);
    // Converts the lobby's wait to frames at 60 per second, with two to spare.
    world.Step(static_cast<int>(LobbyUI::kPrepareSeconds * 60.0f) + 2);
    // At a slower game speed the lobby's wait lasts more frames.
    ASSERT_TRUE(StepUntil([this] { return Game().PreparedStart(); }, [this] { world.Step(); }, kGuideFrames));
    // A mission guide's blocker takes every touch until the guide has slid out.
    ASSERT_TRUE(StepUntil([this] { return !GuideShown(); }, [this] { world.Step(); }, kGuideFrames));
}

bool GameRig::Tap(const std::string& element) {
    const auto centre = world.Elements() != nullptr ? world.Elements()->ShownElementCenter(element) : std::nullopt;
    // Nothing is queued and no frame runs when the element is missing; a successful tap takes two
    // frames.
    if (!centre) return false;
    Down(*centre);
    Up(*centre);
    return true;
}

bool GameRig::GuideShown() const {
    return world.Elements() != nullptr && world.Elements()->ShownElementCenter("lobby.guide").has_value();
}

void GameRig::Down(glm::vec2 at, int finger) {
    world.Fingers().QueueDown(at, finger);
    world.Step();
}

void GameRig::Up(glm::vec2 at, int finger) {
    world.Fingers().QueueUp(at, finger);
    world.Step();
}

}  // namespace plunge::test
