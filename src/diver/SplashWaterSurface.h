#pragma once

#include "engine/physics/PhysicsListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/PrefabPool.h"

#include <memory>

namespace plunge {

class GameManager;
class WaterEnterParticle;

// Water outside the goal: splashes once per attempt, scores and ends nothing.
class SplashWaterSurface : public Component, public PhysicsListener {
public:
    SplashWaterSurface() = default;
    explicit SplashWaterSurface(WaterEnterParticle& particle);

    void OnTriggerEnter(Collider& other) override;

    void Inject(Resolver& resolver) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    // While enabled, a splash is kept ready, so an entry allocates nothing.
    void OnEnable() override;
    void OnDisable() override;
    // Opens again at every InGame.
    void Start() override;

private:
    static constexpr float kMinSplash = 5.0f;
    static constexpr float kMaxSplash = 8.0f;

    GameManager* _gameManager = nullptr;
    // Copies of the splash made while enabled; a copy of the surface starts without.
    std::shared_ptr<PrefabPool> _splashes;
    Handle<WaterEnterParticle> _particle;
    bool _playBlock = false;
};

}  // namespace plunge
