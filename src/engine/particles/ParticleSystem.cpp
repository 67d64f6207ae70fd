/*
 * Moves particles through birth, ageing and death in a pool whose live ones fill the front.
 * OnEnable joins the World's roster, through which Simulate is called each step; that runs Age,
 * then Emit, which adds up what is due and has Spawn fill free slots. Tint derives the current
 * size and colour from the start values for both Age and Spawn. Play and Stop mostly set flags
 * that the next step acts on.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/particles/ParticleSystemsStep.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

#include <algorithm>
#include <cmath>

namespace plunge {

namespace {

// Keeps a looping cycle from collapsing to nothing.
constexpr float kShortestDuration = 0.01f;
// Spawn raises lifetimes to this, so Tint does not divide an age by zero.
constexpr float kShortestLifetime = 0.001f;

// Every system on `object` and, if asked, on its active descendants, in scene order.
template <typename Visit>
void VisitSystems(const GameObject& object, bool withChildren, Visit& visit) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) visit(*system);
    }
    if (!withChildren) return;
    for (const auto& child : object.Children()) {
        // An inactive child is skipped together with everything below it.
        if (!child->IsDestroyed() && child->ActiveInHierarchy()) VisitSystems(*child, true, visit);
    }
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    if (auto roster = _roster.lock()) roster->Leave(*this);
}

template <typename Visit>
void ParticleSystem::ForEachSystem(bool withChildren, Visit visit) {
    if (!withChildren) return visit(*this);
    VisitSystems(GetGameObject(), true, visit);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    // A non-looping system whose last particles still live counts as playing, so Play does nothing
    // until they are gone.
    if (_playing || !IsActiveAndEnabled()) return;
    if (static_cast<int>(_pool.size()) < main.maxParticles) _pool.resize(main.maxParticles);
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _rateCarry = 0.0f;
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system._playing = false;
        system._emitting = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system._liveCount = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    auto visit = [&alive](const ParticleSystem& system) { alive = alive || system._emitting || system._liveCount > 0; };
    VisitSystems(GetGameObject(), withChildren, visit);
    return alive;
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return glm::mat4(1.0f);
    return GetTransform().LocalToWorldMatrix();
}

void ParticleSystem::Simulate(float deltaTime, glm::vec3 gravity) {
    if (deltaTime <= 0.0f) return;
    // Ageing comes first, so a particle born in this step is not moved until the next.
    if (_liveCount > 0) Age(deltaTime, gravity);
    if (_emitting) Emit(deltaTime);
    if (!_emitting && _liveCount == 0) _playing = false;
}

void ParticleSystem::Age(float deltaTime, glm::vec3 gravity) {
    glm::vec3 pull = gravity * (main.gravityModifier * deltaTime);
    // Local velocities are in the object's frame, so world gravity is turned into it; otherwise
    // the particles of a tilted object would fall sideways.
    if (main.simulationSpace == ParticleSimulationSpace::Local) pull = glm::inverse(GetTransform().Rotation()) * pull;
    const bool tinted = colorOverLifetime.enabled || sizeOverLifetime.enabled;
    Particle* const pool = _pool.data();
    int live = _liveCount;
    for (int i = 0; i < live;) {
        Particle& particle = pool[i];
        particle.age += deltaTime;
        if (particle.age >= particle.lifetime) {
            particle = pool[--live];  // the last one takes its place
            // The index stays put so that the moved particle is aged too: with 3 live and slot 0
            // dead, slot 2 is copied to 0, live becomes 2 and slot 0 is visited again.
            continue;
        }
        particle.velocity += pull;
        particle.position += particle.velocity * deltaTime;
        if (tinted) Tint(particle);
        ++i;
    }
    _liveCount = live;
}

// Bursts due in [time, time + deltaTime) and the steady rate's share, over as many cycle ends
// as the step crosses; a non-looping system stops emitting at its first.
void ParticleSystem::Emit(float deltaTime) {
    const float duration = std::max(main.duration, kShortestDuration);
    float from = _time;
    float to = _time + deltaTime;
    int count = 0;
    // At 4.9 s of a looping 5 s cycle, a 0.2 s step covers [4.9, 5) and then [0, 0.1). A step that
    // lands on the end leaves the clock at 0, so a burst at 0 comes due in the next step.
    while (to >= duration) {
        count += emission.BurstCountBetween(from, duration) + RateCount(duration - from);
        if (!main.looping) {
            // The part of the step past the end is dropped, but what came due before it is still
            // spawned.
            _emitting = false;
            _time = duration;
            return Spawn(count);
        }
        to -= duration;
        from = 0.0f;
    }
    count += emission.BurstCountBetween(from, to) + RateCount(to - from);
    _time = to;
    Spawn(count);
}

int ParticleSystem::RateCount(float seconds) {
    // At 10 a second and steps of 0.016 s each call adds 0.16; the seventh reaches 1.12, gives one
    // particle and carries 0.12 on.
    _rateCarry += std::max(0.0f, emission.rateOverTime) * seconds;
    const float whole = std::floor(_rateCarry);
    _rateCarry -= whole;
    return static_cast<int>(whole);
}

void ParticleSystem::Spawn(int count) {
    // A lowered limit holds at once, while a raised one waits for the pool to grow; particles
    // already over the limit live on, hence the floor of 0 for room.
    const int capacity = std::min(static_cast<int>(_pool.size()), main.maxParticles);
    const int room = std::max(0, capacity - _liveCount);
    count = std::min(count, room);
    if (count == 0) return;
    Random& random = GetWorld().GetRandom();
    const bool inWorld = main.simulationSpace == ParticleSimulationSpace::World;
    const Transform& transform = GetTransform();
    const glm::mat4 toWorld = inWorld ? transform.LocalToWorldMatrix() : glm::mat4(1.0f);
    // Directions are only rotated, so the object's scale moves birth points but leaves speed
    // alone.
    const glm::quat turn = inWorld ? transform.Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        const ParticleShapeModule::Birth birth = shape.Sample(random);
        Particle& particle = _pool[_liveCount++];
        particle.lifetime = std::max(main.startLifetime.Sample(random), kShortestLifetime);
        particle.velocity = turn * birth.direction * main.startSpeed.Sample(random);
        particle.startSize = main.startSize.Sample(random);
        particle.startColor = main.startColor;
        particle.position = glm::vec3(toWorld * glm::vec4(birth.position, 1.0f));
        particle.age = 0.0f;
        Tint(particle);
    }
}

void ParticleSystem::Tint(Particle& particle) const {
    const float life = particle.age / particle.lifetime;
    // Scaling the start size, not the current one, keeps the curve from compounding step after
    // step.
    particle.size = particle.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(life) : 1.0f);
    particle.color = particle.startColor * (colorOverLifetime.enabled ? colorOverLifetime.color.Evaluate(life) : glm::vec4(1.0f));
}

// A copy made ahead (a pool's, at a stage change) gets its buffer now: waking it in play takes no memory.
void ParticleSystem::RemapReferences(const CloneMap& map) {
    (void)map;
    _pool.resize(std::max(0, main.maxParticles));
}

void ParticleSystem::Awake() { _pool.resize(std::max(0, main.maxParticles)); }

void ParticleSystem::OnEnable() {
    _roster = ParticleSystemsStep::RosterOf(GetWorld());
    if (auto roster = _roster.lock()) roster->Join(*this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (auto roster = _roster.lock()) roster->Leave(*this);
    // Dropped so that the destructor does not leave the roster a second time.
    _roster.reset();
    _playing = false;
    _emitting = false;
    _liveCount = 0;
}

}  // namespace plunge
