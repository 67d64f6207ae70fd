#pragma once

#include "engine/animation/ComponentRoster.h"
#include "engine/particles/ColorOverLifetimeModule.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleEmissionModule.h"
#include "engine/particles/ParticleMainModule.h"
#include "engine/particles/ParticleShapeModule.h"
#include "engine/particles/SizeOverLifetimeModule.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

namespace plunge {

// Particles simulated on the CPU from a pool sized by main.maxParticles (made when the component
// wakes, grown by Play if the limit was raised; never while simulating). Stepped by
// ParticleSystemsStep in the animation step with the scaled frame time, drawing its random
// numbers from the World's Random. A system plays while it emits or has live particles; when
// its object is deactivated it stops and clears, and with playOnAwake it plays again on enable.
// "Children" are the systems on active objects below this one.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) = default;
    ~ParticleSystem() override;

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    bool playOnAwake = true;
    // Drawn adding light (fire, sparks) rather than covering what lies behind.
    bool additive = false;

    // Starts a cycle from time 0 unless already playing; only on an active object.
    void Play(bool withChildren = true);
    // Emission ends; the live particles finish their lives.
    void Stop(bool withChildren = true);
    // Removes every live particle at once.
    void Clear(bool withChildren = true);
    // Emitting or holding live particles (here, or in a child when withChildren).
    bool IsAlive(bool withChildren = true) const;
    // From Play until Stop, or until a non-looping cycle has ended and its particles died.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Seconds into the current cycle.
    float Time() const { return _time; }

    int ParticleCount() const { return _liveCount; }
    // The live particles, in simulation space; for the renderer.
    std::span<const Particle> Particles() const { return {_pool.data(), static_cast<std::size_t>(_liveCount)}; }
    // From simulation space to world space: the object's matrix in Local space, else identity.
    glm::mat4 SimulationToWorld() const;

    // One step of `deltaTime` scaled seconds under world `gravity`: age, move and recolour the
    // live particles, then emit. A zero step changes nothing.
    void Simulate(float deltaTime, glm::vec3 gravity);

protected:
    void RemapReferences(const CloneMap& map) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename Visit>
    void ForEachSystem(bool withChildren, Visit visit);
    void PlaySelf();
    void Age(float deltaTime, glm::vec3 gravity);
    void Emit(float deltaTime);
    int RateCount(float seconds);
    void Spawn(int count);
    void Tint(Particle& particle) const;

    std::vector<Particle> _pool;
    int _liveCount = 0;  // the live particles are _pool[0, _liveCount)
    float _time = 0.0f;
    float _rateCarry = 0.0f;  // fraction of a particle owed by the steady rate
    bool _playing = false;
    bool _emitting = false;
    std::weak_ptr<ComponentRoster<ParticleSystem>> _roster;
};

}  // namespace plunge
