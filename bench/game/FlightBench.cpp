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
#include "engine/physics/bullet/BulletScene.h"
#include "engine/world/WorldSystem.h"
#include "stages/StageManager.h"
#include "support/AllocationCounter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <utility>

namespace plunge::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStage = 1;
// The built-in session's fingers: a 0.6 s crouch, a roll 0.3 s after the jump held for 1 s.
constexpr int kCrouchFrames = 36;
constexpr int kRollFrom = 18;
constexpr int kDiveFrom = 78;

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
        bare = std::make_unique<BareBulletWorld>(static_cast<const BulletScene&>(game.Physics().Backend()));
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
    game->Launch(kCrouchFrames);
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
            const std::uint64_t allocationsBefore = AllAllocationCount();
            const auto start = Clock::now();
            game->Frame();
            const auto took = Clock::now() - start;
            const std::uint64_t made = AllAllocationCount() - allocationsBefore;
            if (game->InAir()) {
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
            game->Launch(kCrouchFrames);
            frame = 0;
        }
    }
    const double frameUs = MeanUs(frameTime, frames);
    const double bulletUs = MeanUs(bulletTime, bulletSteps);
    state.counters["frame_us"] = frameUs;
    state.counters["bullet_step_us"] = bulletUs;
    state.counters["ratio"] = bulletUs > 0.0 ? frameUs / bulletUs : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / static_cast<double>(frames);
    // Every frame of the attempts played, from the touch that starts one to the frame that ends
    // it, the event frames (flip badges, the entry splash, the success effect) included.
    const HeadlessGame::AttemptFrames& attempts = game->Attempts();
    state.counters["attempt_worst_allocs"] = static_cast<double>(attempts.worst);
    state.counters["attempt_allocating_frames"] =
        static_cast<double>(attempts.allocating) / static_cast<double>(std::max(attempts.frames, 1LL));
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
