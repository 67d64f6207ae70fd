#include "diver/EffectPrefabs.h"

#include "diver/AutoDestructParticle.h"
#include "engine/particles/ParticleSystem.h"

#include <string>

namespace plunge {

namespace {

// What sets one burst apart from another; everything else is shared.
struct Burst {
    int count;
    FloatRange lifetime;  // seconds
    FloatRange speed;     // units per second
    FloatRange size;      // units
    glm::vec4 color;
    glm::vec3 endTint;    // the colour's multiplier at the end of life, where alpha reaches 0
    float gravityModifier;
    ParticleShapeType shape;
    float radius;
    ParticleSimulationSpace space;
    bool additive = false;  // glows: fire and sparks add light
};

// The whole burst leaves at once, so the emission cycle only has to reach it.
constexpr float kCycleSeconds = 0.1f;
// Particles keep their full colour for most of their life before fading.
constexpr float kFadeFrom = 0.6f;

Prefab Build(Scene& scene, std::string name, const Burst& burst) {
    Prefab prefab(scene, std::move(name));
    GameObject& root = prefab.Root();
    ParticleSystem& particles = root.AddComponent<ParticleSystem>();
    particles.main.duration = kCycleSeconds;
    particles.main.looping = false;
    particles.main.startLifetime = burst.lifetime;
    particles.main.startSpeed = burst.speed;
    particles.main.startSize = burst.size;
    particles.main.startColor = burst.color;
    particles.main.gravityModifier = burst.gravityModifier;
    particles.main.simulationSpace = burst.space;
    particles.main.maxParticles = burst.count;
    particles.emission.rateOverTime = 0.0f;
    particles.emission.bursts = {{0.0f, burst.count}};
    particles.shape.type = burst.shape;
    particles.shape.radius = burst.radius;
    particles.colorOverLifetime.enabled = true;
    particles.colorOverLifetime.color.keys = {
        {0.0f, glm::vec4(1.0f)}, {kFadeFrom, glm::vec4(1.0f)}, {1.0f, glm::vec4(burst.endTint, 0.0f)}};
    particles.playOnAwake = true;
    particles.additive = burst.additive;
    root.AddComponent<AutoDestructParticle>(false);
    return prefab;
}

}  // namespace

Prefab EffectPrefabs::SuccessParticle(Scene& scene) {
    return Build(scene, "SuccessParticle",
                 {.count = 80, .lifetime = {1.0f, 1.6f}, .speed = {5.0f, 9.0f}, .size = {0.1f, 0.25f},
                  .color = {1.0f, 0.84f, 0.2f, 1.0f}, .endTint = {1.0f, 0.6f, 0.6f}, .gravityModifier = 1.0f,
                  .shape = ParticleShapeType::Sphere, .radius = 0.5f, .space = ParticleSimulationSpace::World,
                  .additive = true});
}

Prefab EffectPrefabs::JumpParticle(Scene& scene) {
    return Build(scene, "JumpParticle",
                 {.count = 40, .lifetime = {0.4f, 0.7f}, .speed = {2.0f, 4.0f}, .size = {0.15f, 0.3f},
                  .color = {1.0f, 0.55f, 0.1f, 1.0f}, .endTint = {1.0f, 0.3f, 0.1f}, .gravityModifier = 0.0f,
                  .shape = ParticleShapeType::Sphere, .radius = 0.3f, .space = ParticleSimulationSpace::World,
                  .additive = true});
}

Prefab EffectPrefabs::GaugeParticle(Scene& scene) {
    // Short-lived: gone before the gauge hides, so a hidden gauge never keeps one to replay.
    return Build(scene, "GaugeParticle",
                 {.count = 14, .lifetime = {0.3f, 0.45f}, .speed = {150.0f, 300.0f}, .size = {10.0f, 18.0f},
                  .color = {1.0f, 1.0f, 0.85f, 1.0f}, .endTint = {1.0f, 0.8f, 0.3f}, .gravityModifier = 0.0f,
                  .shape = ParticleShapeType::Sphere, .radius = 8.0f, .space = ParticleSimulationSpace::Local});
}

}  // namespace plunge
