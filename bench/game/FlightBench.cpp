// A steady frame of flight in the real game (logic, physics, interface; no rendering), and a
// bare Bullet step of the same bodies as the reference.
//
// The reference is a copy of the game's Bullet world that, before every frame, takes on the
// state of the game's bodies and then steps as many fixed steps as the game took in that frame.
// Stepped on its own, the copy would fly differently without the game's logic (the diver falls
// onto scenery and rests there) and time contacts the game's flight never has. The bodies the
// engine keeps out of its Bullet world (a splash's cubes, which touch nothing) are in the copy:
// a game on bare Bullet steps them too.
#include "BareBulletWorld.h"
#include "HeadlessGame.h"
#include "core/GameManager.h"
#include "diver/Player.h"
#include "engine/WorldSystem.h"
#include "engine/physics/bullet/BulletScene.h"
#include "stages/StageManager.h"
#include "support/AllocationCounter.h"
#include "ui/screens/LobbyUI.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>

namespace plunge::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStage = 1;
// The built-in session's fingers: a 0.6 s crouch, a roll 0.3 s after the jump held for 1 s.
constexpr int kCrouchFrames = 36;
constexpr int kRollFrom = 18;
constexpr int kDiveFrom = 78;
// A button is tapped once it has been shown this long, past its pop-in.
constexpr int kSettleFrames = 30;
constexpr int kPatienceFrames = 60 * 60;
constexpr const char* kWayBack[] = {"ad.close", "result.next", "result.retry"};

std::uint64_t Allocations() { return AllocationCount() + BulletAllocationCount(); }

bool InAir(HeadlessGame& game) {
    const Player* diver = game.Diver();
    if (diver == nullptr || game.Game().SubGameState() != SubGameStates::InGame_Play) return false;
    const PlayerStates s = diver->PlayerState();
    return s == PlayerStates::Jump || s == PlayerStates::Roll || s == PlayerStates::Dive;
}

// From wherever the game stands (loading screen, result panel, an ad) to a lobby that takes a touch.
void ReachLobby(HeadlessGame& game) {
    for (int i = 0; i < kPatienceFrames; ++i) {
        if (game.Game().GameState() == GameStates::Lobby && game.Scene().lobbyUI->PreparedStart()) return;
        for (const char* button : kWayBack) {
            if (!game.Shown(button)) continue;
            game.Frames(kSettleFrames);
            game.Tap(button);
            break;
        }
        game.Frame();
    }
    throw std::runtime_error("the game did not come back to the lobby");
}

// Crouch and release as a script does; returns on the first frame with the diver in the air.
void Launch(HeadlessGame& game) {
    ReachLobby(game);
    game.Down();
    game.Frames(kCrouchFrames);
    game.Up();
    for (int i = 0; i < kPatienceFrames; ++i) {
        game.Frame();
        if (InAir(game)) return;
    }
    throw std::runtime_error("the diver never left the board");
}

// The fingers of the flight: roll, then the dive pose.
void FlightFinger(HeadlessGame& game, int frame) {
    if (frame == kRollFrom) game.Down();
    if (frame == kDiveFrom) game.Up();
}

// Counts the fixed steps of the world it is added to.
class FixedStepCounter final : public WorldSystem {
public:
    void FixedStep(float fixedDeltaTime) override {
        (void)fixedDeltaTime;
        ++_steps;
    }
    // The steps since the last call.
    int Take() { return std::exchange(_steps, 0); }

private:
    int _steps = 0;
};

// The copy in the state of the game's bodies, built anew when the game's world holds other objects.
void MirrorGame(std::unique_ptr<BareBulletWorld>& bare, HeadlessGame& game) {
    if (bare == nullptr || bare->Stale()) {
        bare = std::make_unique<BareBulletWorld>(game.Physics().Backend());
    } else {
        bare->Mirror();
    }
}

// The time of `steps` bare steps of the copy.
Clock::duration StepBare(BareBulletWorld& bare, int steps, float dt) {
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) bare.Step(dt);
    return Clock::now() - start;
}

// Microseconds per count; none in a run too short to take a step.
double MeanUs(Clock::duration total, long long count) {
    return count > 0 ? std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(count) : 0.0;
}

// One iteration is one frame with the diver in the air before and after it; the frame that
// ends the flight, and the way back to the next launch, are left out. The copy is mirrored
// before the frame (not timed) and steps as many fixed steps as the game took in it.
void BM_FlightFrame(benchmark::State& state) {
    FixedStepCounter fixedSteps;  // outlives the game, which calls it
    auto game = std::make_unique<HeadlessGame>(HeadlessGame::ShippedAssets());
    game->GetWorld().AddSystem(fixedSteps);
    game->Scene().stageManager->CustomStage().SetValue(kStage);
    const float fixedStep = game->GetWorld().GetTime().FixedDeltaTime();
    Launch(*game);
    std::unique_ptr<BareBulletWorld> bare;
    int frame = 0;
    Clock::duration frameTime{}, bulletTime{};
    long long frames = 0, allocatingFrames = 0, bulletSteps = 0, flights = 0;
    std::uint64_t allocations = 0;
    float largestGap = 0.0f;
    for (auto _ : state) {
        // Every pass either times an air frame or launches again; flights that end in their
        // first frame would relaunch for ever.
        for (int launches = 0;; ++launches) {
            if (launches > 10) throw std::runtime_error("ten flights in a row ended in their first frame");
            FlightFinger(*game, frame++);
            MirrorGame(bare, *game);
            fixedSteps.Take();
            const std::uint64_t allocationsBefore = Allocations();
            const auto start = Clock::now();
            game->Frame();
            const auto took = Clock::now() - start;
            const std::uint64_t made = Allocations() - allocationsBefore;
            if (InAir(*game)) {
                state.SetIterationTime(std::chrono::duration<double>(took).count());
                frameTime += took;
                allocations += made;
                if (made > 0) ++allocatingFrames;
                ++frames;
                const int steps = fixedSteps.Take();
                bulletTime += StepBare(*bare, steps, fixedStep);
                bulletSteps += steps;
                // One step each from the same state: a flying body should stand where the game's does.
                if (steps == 1 && !bare->Stale()) largestGap = std::max(largestGap, bare->LargestFreeGap());
                break;
            }
            ++flights;
            Launch(*game);
            frame = 0;
        }
    }
    const double frameUs = MeanUs(frameTime, frames);
    const double bulletUs = MeanUs(bulletTime, bulletSteps);
    state.counters["frame_us"] = frameUs;
    state.counters["bullet_step_us"] = bulletUs;
    state.counters["ratio"] = bulletUs > 0.0 ? frameUs / bulletUs : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Steady frames allocate nothing; what does comes from the flight's events (a flip badge,
    // the entry splash, the success effect), which instantiate their prefabs.
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / static_cast<double>(frames);
    state.counters["flights"] = static_cast<double>(flights);
    state.counters["objects"] = bare->Objects();
    state.counters["bodies"] = bare->Bodies();
    state.counters["joints"] = bare->Joints();
    // The farthest a flying copied body stood from the game's after one step from the same state, in mm.
    state.counters["mirror_gap_mm"] = 1000.0 * largestGap;
}
BENCHMARK(BM_FlightFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plunge::bench
