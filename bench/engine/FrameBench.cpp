#include "engine/routine/Delay.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"
#include "support/AllocationProbe.h"

#include <benchmark/benchmark.h>

namespace plunge {
namespace {

// The per-frame work of a typical scripted object.
struct Drifter : Component {
    float phase = 0.0f;
    void Update() override {
        phase += GetWorld().GetTime().DeltaTime();
        GetTransform().SetLocalPosition({phase, 0.0f, 0.0f});
    }
};

// 2,000 objects with an Update, 100 running tweens (endless, so they never finish) and 100
// timers that never come due during the measurement.
void BM_SteadyFrame(benchmark::State& state) {
    World world(1);
    Scene& scene = world.GetScene();
    std::vector<Drifter*> drifters;
    for (int i = 0; i < 2000; ++i) drifters.push_back(&scene.CreateObject("drifter").AddComponent<Drifter>());
    world.Boot();
    for (int i = 0; i < 100; ++i) {
        DOLocalMove(drifters[i]->GetTransform(), glm::vec3(1.0f, 2.0f, 3.0f), 1.0f + 0.01f * i)
            .SetEase(Ease::InOutCubic)
            .SetLoops(-1, LoopType::Yoyo);
        Delay::Start(*drifters[i], 1.0e6f, [] {});
    }
    world.Step(10);  // warm-up: starts, first tween steps
    const bench::AllocationProbe probe;
    for (auto _ : state) world.Frame(World::kHeadlessFrameTime);
    probe.Report(state);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plunge
