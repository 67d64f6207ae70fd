/*
 * Eight small services are bound in a container and timed from two sides. One benchmark repeats a
 * single lookup in a container prepared beforehand, while the other repeats the whole life of a
 * container, from construction to destruction.
 */
#include "engine/di/Container.h"
#include "support/AllocationProbe.h"

#include <benchmark/benchmark.h>

namespace plunge {
namespace {

// Each N makes a distinct type, so the container sees separate bindings.
template <int N>
struct Service {
    int value = N;
};

void BindServices(Container& container) {
    container.BindInterfacesAndSelfTo<Service<0>>();
    container.BindInterfacesAndSelfTo<Service<1>>();
    container.BindInterfacesAndSelfTo<Service<2>>();
    container.BindInterfacesAndSelfTo<Service<3>>();
    container.BindInterfacesAndSelfTo<Service<4>>();
    container.BindInterfacesAndSelfTo<Service<5>>();
    container.BindInterfacesAndSelfTo<Service<6>>();
    container.BindInterfacesAndSelfTo<Service<7>>();
}

// A lookup as an injected component makes it.
void BM_ContainerResolve(benchmark::State& state) {
    Container container;
    BindServices(container);
    // Kept ahead of the probe and the loop, so that its work stays out of the measured lookup.
    container.ResolveAll();
    const bench::AllocationProbe probe;
    for (auto _ : state) benchmark::DoNotOptimize(container.Resolve<Service<5>>().value);
    probe.Report(state);
}
BENCHMARK(BM_ContainerResolve);

// Binding and making a scene's worth of services.
void BM_ContainerBindAndResolveAll(benchmark::State& state) {
    for (auto _ : state) {
        Container container;
        BindServices(container);
        container.ResolveAll();
        benchmark::DoNotOptimize(container.Resolve<Service<7>>().value);
    }
}
BENCHMARK(BM_ContainerBindAndResolveAll);

}  // namespace
}  // namespace plunge
