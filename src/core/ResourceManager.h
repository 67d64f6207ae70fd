#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resolver.h"
#include "engine/scene/PrefabPool.h"
#include "engine/scene/Resolver.h"

#include <cstddef>
#include <memory>
#include <typeinfo>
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

    // The copies whose root carries a component of the game: templates only so that this
    // header names no folder above core; each caller, which knows the class, instantiates it.
    template <typename Board = plunge::DivingBoard>
    Board& DivingBoard() const {
        return RootComponent<Board>(Make(_settings->divingBoardPrefab));
    }
    template <typename Diver = plunge::Player>
    Diver& Player() const {
        return RootComponent<Diver>(Make(_settings->playerPrefab));
    }
    template <typename Picture = plunge::FlipImage>
    Picture& FlipImage() const {
        return RootComponent<Picture>(Make(_settings->flipImagePrefab));
    }
    GameObject& SuccessParticle() const;
    GameObject& GaugeParticle() const;
    GameObject& AmazingParticle() const;
    GameObject& JumpParticle() const;

    // Tops every pool up: at a lobby entry, where allocating is fine.
    void FillPools();

private:
    // The component of type T on the copy's root; the asset is made to carry one.
    template <typename T>
    static T& RootComponent(GameObject& copy) {
        T* component = copy.GetComponent<T>();
        if (component == nullptr) throw ResolveError("asset '" + copy.name + "' has no " + typeid(T).name() + " on its root");
        return *component;
    }

    GameObject& Make(const Prefab* prefab) const;
    PrefabPool* PoolOf(const GameObject& source) const;

    const Settings* _settings = nullptr;
    Container* _container = nullptr;
    std::vector<std::unique_ptr<PrefabPool>> _pools;
    bool _effectsPooled = false;
};

}  // namespace plunge
