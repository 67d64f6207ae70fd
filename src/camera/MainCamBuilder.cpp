/*
 * Creates a camera object with two children, the follower and a wind effect that starts silent,
 * and adds MainCam last because its constructor takes references to the other parts.
 */
#include "camera/MainCamBuilder.h"

#include "camera/MainCam.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace plunge {

namespace {

// Streaks a little in front of the lens, flying past it.
constexpr glm::vec3 kWindTrailPosition{0.0f, 0.0f, 6.0f};
constexpr float kStreakLifetime = 0.6f;
constexpr float kStreakSize = 0.08f;
// At MainCam's top rate of 300 a second and 0.6 s of life about 180 streaks are alive, so this cap
// leaves room.
constexpr int kMaxStreaks = 400;

}  // namespace

MainCam& MainCamBuilder::Build(Scene& scene) {
    GameObject& object = scene.CreateObject("MainCamera");
    Camera& camera = object.AddComponent<Camera>();
    // A child only until MainCam::Initialize detaches it.
    GameObject& follower = scene.CreateObject("Follower", &object.GetTransform());

    GameObject& windObject = scene.CreateObject("WindTrail", &object.GetTransform());
    windObject.GetTransform().SetLocalPosition(kWindTrailPosition);
    ParticleSystem& windTrail = windObject.AddComponent<ParticleSystem>();
    // Nothing flies yet: setWindTrail starts the effect, and setWindTrailValue gives it speed and
    // rate.
    windTrail.playOnAwake = false;
    windTrail.main.startSpeed = 0.0f;
    windTrail.main.startLifetime = kStreakLifetime;
    windTrail.main.startSize = kStreakSize;
    windTrail.main.maxParticles = kMaxStreaks;
    windTrail.emission.rateOverTime = 0.0f;

    return object.AddComponent<MainCam>(follower.GetTransform(), camera, windTrail);
}

}  // namespace plunge
