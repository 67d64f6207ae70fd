/*
 * Hands out instances of stored prefabs, from a pool where one exists and through the container
 * otherwise. FillPools builds the effect pools on its first call and tops them up on later ones;
 * the lookup in Make then finds them by the prefab's root object.
 */
#include "core/ResourceManager.h"

#include "engine/di/Container.h"
#include "engine/scene/Prefab.h"

#include <algorithm>
#include <utility>

namespace plunge {

namespace {

// Copies ready per attempt: a flip badge per flip, one of each other effect.
constexpr std::size_t kFlipImages = 8;
constexpr std::size_t kOneEach = 1;

}  // namespace

// The resolver has to be a Container: the cast to a reference throws std::bad_cast for anything
// else.
ResourceManager::ResourceManager(Resolver& resolver)
    : _settings(&resolver.Resolve<Settings>()), _container(&dynamic_cast<Container&>(resolver)) {}

GameObject& ResourceManager::Make(const Prefab* prefab) const {
    if (PrefabPool* pool = PoolOf(prefab->Root())) return pool->Instantiate();
    return _container->InstantiatePrefab(*prefab);
}

GameObject& ResourceManager::SuccessParticle() const { return Make(_settings->successParticlePrefab); }
GameObject& ResourceManager::GaugeParticle() const { return Make(_settings->gaugeParticle); }
GameObject& ResourceManager::AmazingParticle() const { return Make(_settings->amazingParticle); }
GameObject& ResourceManager::JumpParticle() const { return Make(_settings->jumpParticle); }

PrefabPool* ResourceManager::PoolOf(const GameObject& source) const {
    // Compares addresses, so a pool serves exactly the prefab it was built from and not an
    // equal-looking one.
    const auto it = std::find_if(_pools.begin(), _pools.end(), [&](const auto& pool) { return &pool->Source() == &source; });
    return it == _pools.end() ? nullptr : it->get();
}

void ResourceManager::FillPools() {
    if (!_effectsPooled) {
        // Set before building, so later calls skip to the refill and add no second set of pools.
        _effectsPooled = true;
        const std::pair<const Prefab*, std::size_t> effects[] = {{_settings->flipImagePrefab, kFlipImages},
            {_settings->successParticlePrefab, kOneEach}, {_settings->jumpParticle, kOneEach},
            {_settings->gaugeParticle, kOneEach}, {_settings->amazingParticle, kOneEach}};
        for (const auto& [prefab, size] : effects) {
            // Injected as the container's InstantiatePrefab injects.
            if (prefab != nullptr) _pools.push_back(std::make_unique<PrefabPool>(prefab->Root(), size, _container));
        }
    }
    // With no effect prefab set there is no pool, and front() below would be undefined.
    if (_pools.empty()) return;
    std::size_t objects = 0;
    std::size_t components = 0;
    for (const auto& pool : _pools) {
        pool->Refill();
        pool->Room(objects, components);
    }
    // The counters run across all pools, so the scene reserves once for the total.
    _pools.front()->Source().GetScene().Reserve(objects, components);
}

}  // namespace plunge
