#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/di/Resolver.h"

namespace plunge {

class Container;
class DivingBoard;
class FlipImage;
class GameObject;
class Player;
class Prefab;

// Makes run-time objects from the stored assets; every read makes a new, injected, top-level
// copy that the caller owns. Nothing is cached or pooled.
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
    void Dispose() override {}

    plunge::DivingBoard& DivingBoard() const;
    plunge::Player& Player() const;
    plunge::FlipImage& FlipImage() const;
    GameObject& SuccessParticle() const;
    GameObject& GaugeParticle() const;
    GameObject& AmazingParticle() const;
    GameObject& JumpParticle() const;

private:
    GameObject& Make(const Prefab* prefab) const;

    const Settings* _settings = nullptr;
    Container* _container = nullptr;
};

}  // namespace plunge
