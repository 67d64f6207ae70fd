#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>

namespace plunge::bench {

// Heap allocations made by this process so far (every global operator new).
std::uint64_t AllocationCount();
// Those Bullet made so far: it allocates through its own hook, not operator new.
std::uint64_t BulletAllocationCount();

// Counts allocations over a benchmark's timed loop and reports them per iteration.
class AllocationProbe {
public:
    AllocationProbe() : _start(AllocationCount()) {}
    void Report(benchmark::State& state) const {
        const double made = static_cast<double>(AllocationCount() - _start);
        state.counters["allocs_per_iter"] = benchmark::Counter(made / static_cast<double>(state.iterations()));
    }

private:
    std::uint64_t _start;
};

}  // namespace plunge::bench
