#include "engine/reactive/Subject.h"
#include "support/AllocationProbe.h"

#include <benchmark/benchmark.h>

namespace plunge {
namespace {

// One push reaching 10 subscribers: the shape of a game-state change.
void BM_SubjectPushTenSubscribers(benchmark::State& state) {
    Subject<int> stream;
    int sum = 0;
    for (int i = 0; i < 10; ++i) stream.Subscribe([&sum](int v) { sum += v; });
    int value = 0;
    const bench::AllocationProbe probe;
    for (auto _ : state) {
        stream.OnNext(++value);
        benchmark::DoNotOptimize(sum);
    }
    probe.Report(state);
}
BENCHMARK(BM_SubjectPushTenSubscribers);

}  // namespace
}  // namespace plunge
