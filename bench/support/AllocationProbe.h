#pragma once

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace plunge::bench {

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
