/*
 * Runs the whole game without a window and plays it through queued touches. The other methods
 * advance time through Frame, which also keeps the allocation figures of the attempts. Launch
 * first brings the game back to the lobby, then holds and lifts the finger and waits for the diver
 * to be in the air.
 */
#include "HeadlessGame.h"

#include "app/GameSceneBuilder.h"
#include "core/GameManager.h"
#include "diver/PhysicsLayers.h"
#include "diver/Player.h"
#include "engine/input/ElementLocator.h"
#include "engine/settings/DeploymentSettings.h"
#include "engine/settings/Environment.h"
#include "ui/screens/LobbyUI.h"
#include "support/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace plunge::bench {

namespace {

// No outside addresses and no ad misbehaviour: every service runs local, whatever the shell has.
DeploymentSettings LocalDeployment(const std::filesystem::path& dataDir) {
    DeploymentSettings settings = DeploymentSettings::Load(std::nullopt, dataDir, FixedEnvironment({}));
    settings.Check();
    return settings;
}

// A button is tapped once it has been shown this long, past its pop-in.
constexpr int kSettleFrames = 30;
// The bound of both waiting loops, 3,600 passes, after which they throw instead of hanging.
constexpr int kPatienceFrames = 60 * 60;
// Tried in this order; the first one shown is tapped and the rest wait for a later pass.
constexpr const char* kWayBack[] = {"ad.close", "result.next", "result.retry"};

}  // namespace

HeadlessGame::HeadlessGame(const GameAssets& assets, std::uint32_t seed)
    : _options(OptionsFor(FreshDataDir(), seed)), _world(seed),
      _backends(_world, _options, LocalDeployment(_options.dataDir), HouseAdMode::Normal, _err) {
    _world.GetScreen().SetSize(_options.screenWidth, _options.screenHeight);
    PhysicsLayers::Apply(_physics);
    _backends.Bind(_world);
    _scene = GameSceneBuilder::Build(_world, assets, _backends.Source(), {});
    _world.Boot();
    // Must be set before the first Frame, whose check after the step goes through this pointer.
    _game = &_world.GetContainer().Resolve<GameManager>();
    _backends.Start();
    Frame();
}

HeadlessGame::~HeadlessGame() {
    // The diver goes first, as the runner does, so it is not launched among half-destroyed objects.
    if (Player* diver = Diver()) diver->DestroyPlayer();
    _world.Shutdown();
    // The overload with an error code does not throw, so a directory that cannot be removed does
    // not end the program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_options.dataDir, ignored);
}

const GameAssets& HeadlessGame::ShippedAssets() {
    // Loaded on the first call and shared by later ones.
    static const GameAssets assets = GameAssets::Load(GameAssets::Locate(std::nullopt));
    return assets;
}

void HeadlessGame::Frame() {
    // Tested before and after the step, so the frame that starts an attempt and the one that ends
    // it both count. Frames making 0, 3 and 1 allocations give two allocating frames and a worst
    // of 3.
    const bool inBefore = _game != nullptr && InAttempt();
    const std::uint64_t before = AllAllocationCount();
    _world.Frame(World::kHeadlessFrameTime);
    const std::uint64_t made = AllAllocationCount() - before;
    if (!inBefore && !InAttempt()) return;
    ++_attempts.frames;
    if (made > 0) ++_attempts.allocating;
    _attempts.worst = std::max(_attempts.worst, made);
}

void HeadlessGame::ReachLobby() {
    // Counts passes, not frames: one that taps a button runs 30 frames to settle, 2 for the tap
    // and 1 at the end. If the button vanishes meanwhile, Tap does nothing and the loop goes on.
    for (int i = 0; i < kPatienceFrames; ++i) {
        // A mission guide's blocker takes every touch until the guide has slid out.
        if (Game().GameState() == GameStates::Lobby && Scene().lobbyUI->PreparedStart() && !Shown("lobby.guide")) return;
        for (const char* button : kWayBack) {
            if (!Shown(button)) continue;
            Frames(kSettleFrames);
            Tap(button);
            break;
        }
        Frame();
    }
    throw std::runtime_error("the game did not come back to the lobby");
}

void HeadlessGame::Launch(int crouchFrames) {
    ReachLobby();
    Down();
    Frames(crouchFrames);
    Up();
    for (int i = 0; i < kPatienceFrames; ++i) {
        Frame();
        if (InAir()) return;
    }
    throw std::runtime_error("the diver never left the board");
}

bool HeadlessGame::InAir() {
    const Player* diver = Diver();
    if (diver == nullptr || Game().SubGameState() != SubGameStates::InGame_Play) return false;
    const PlayerStates s = diver->PlayerState();
    return s == PlayerStates::Jump || s == PlayerStates::Roll || s == PlayerStates::Dive;
}

// Wider than InAir, as it does not look at the diver's state.
bool HeadlessGame::InAttempt() {
    const GameManager& game = Game();
    return game.GameState() == GameStates::InGame && game.SubGameState() == SubGameStates::InGame_Play;
}

void HeadlessGame::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

bool HeadlessGame::Shown(std::string_view element) const {
    const ElementLocator* elements = _world.Elements();
    return elements != nullptr && elements->ShownElementCenter(element).has_value();
}

bool HeadlessGame::Tap(std::string_view element) {
    const ElementLocator* elements = _world.Elements();
    const auto centre = elements != nullptr ? elements->ShownElementCenter(element) : std::nullopt;
    if (!centre) return false;
    // Down and up fall in separate frames, so the game sees a held finger in between. Both use the
    // centre found at the start, even if the button moves.
    _world.Fingers().QueueDown(*centre);
    Frame();
    _world.Fingers().QueueUp(*centre);
    Frame();
    return true;
}

GameManager& HeadlessGame::Game() { return *_game; }

Player* HeadlessGame::Diver() { return Game().ActivePlayer(); }

std::filesystem::path HeadlessGame::FreshDataDir() {
    static std::atomic<int> made{0};
    // The process id keeps parallel runs apart, the counter keeps apart the games within one
    // process.
    return std::filesystem::temp_directory_path() /
           ("plunge-bench-" + std::to_string(::getpid()) + "-" + std::to_string(made.fetch_add(1)));
}

LaunchOptions HeadlessGame::OptionsFor(std::filesystem::path dataDir, std::uint32_t seed) {
    LaunchOptions options;
    options.dataDir = std::move(dataDir);
    options.seed = seed;
    return options;
}

}  // namespace plunge::bench
