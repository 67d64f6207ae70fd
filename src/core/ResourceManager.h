#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/PrefabPool.h"
#include "engine/scene/Resolver.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace plunge {

class Container;
class DivingBoard;
class FlipImage;
class GameObject;
class Player;
class Prefab;

// Makes run-time objects from the stored assets; every read makes a new, injected, top-level
// copy that the caller owns. The effects an attempt places come from pools filled at every lobby
// entry (FillPools), so an attempt allocates nothing for them; each is still a new instance.
class ResourceManager : public IInitializable, public IDisposable {
public:
    // The stored assets, set by the settings installer. Each must outlive the scene.
    struct Settings {
        const Prefab* divingBoardPrefab = nullptr;
        const Prefab* playerPrefab = nullptr;
        const Prefab* successParticlePrefab = nullptr;
        const Prefab* jumpParticle = nullptr;
        const Prefab* flipTextPrefab = nullptr;
        const Prefab* flipImagePrefab = nullptr;
        const Prefab* gaugeParticle = nullptr;
        const Prefab* amazingParticle = nullptr;
    };

    explicit ResourceManager(Resolver& resolver);
    ResourceManager(const Settings& settings, Container& container) : _settings(&settings), _container(&container) {}

    void Initialize() override {}
    // Frees the copies not taken, while the scene is still there.
    void Dispose() override { _pools.clear(); }

    plunge::DivingBoard& DivingBoard() const;
    plunge::Player& Player() const;
    plunge::FlipImage& FlipImage() const;
    GameObject& SuccessParticle() const;
    GameObject& GaugeParticle() const;
    GameObject& AmazingParticle() const;
    GameObject& JumpParticle() const;

    // Tops every pool up: at a lobby entry, where allocating is fine.
    void FillPools();

private:
    GameObject& Make(const Prefab* prefab) const;
    PrefabPool* PoolOf(const GameObject& source) const;

    const Settings* _settings = nullptr;
    Container* _container = nullptr;
    std::vector<std::unique_ptr<PrefabPool>> _pools;
    bool _effectsPooled = false;
};

}  // namespace plunge
