#pragma once

#include "engine/physics/PhysicsListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/PrefabPool.h"

#include <memory>

#include <glm/glm.hpp>

namespace plunge {

class DiveStages;
class GameManager;
class ThirdPartyManager;
class WaterEnterParticle;

// The stage's target pool: the first thing entering its trigger after each enabling is
// judged; the diver's entry writes accuracy and centre into the stage and fails a wrong pose.
class GoalWaterSurface : public Component, public PhysicsListener {
public:
    GoalWaterSurface() = default;
    // `particle` is the splash template; the marks lie on opposite edges of the target ring.
    GoalWaterSurface(WaterEnterParticle& particle, Transform& minRoundPos, Transform& maxRoundPos);

    glm::vec3 MinRoundPos() const;
    glm::vec3 MaxRoundPos() const;
    float Size() const { return _size; }

    void OnTriggerEnter(Collider& other) override;

    void Inject(Resolver& resolver) override;
    void RemapReferences(const CloneMap& map) override;

    // 0..10 from the horizontal distance to the ring's centre.
    int GetCenterScore(glm::vec3 playerPos) const;

protected:
    // While enabled, a splash is kept ready, so an entry allocates nothing.
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kOutsiderAccuracy = 5.0f;

    ThirdPartyManager* _thirdPartyManager = nullptr;
    GameManager* _gameManager = nullptr;
    DiveStages* _stageManager = nullptr;
    // Copies of the splash made while enabled; a copy of the surface starts without.
    std::shared_ptr<PrefabPool> _splashes;
    Handle<WaterEnterParticle> _particle;
    Handle<GameObject> _minRoundPos;
    Handle<GameObject> _maxRoundPos;
    float _size = 4.0f;
    bool _playBlock = false;
};

}  // namespace plunge
