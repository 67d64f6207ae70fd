/*
 * Scatters a set of cubes around its own position, pushes them apart with an explosion and
 * destroys its object after a fixed life. A call to play starts all this and arms Update, which
 * until then returns at once. Update switches off cubes that fall below the sink line and stops
 * their shrinking. Cubes are held by handle and checked before use, so one that is already gone is
 * skipped.
 */
#include "diver/WaterEnterParticle.h"

#include "core/SomeUtils.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"

#include <algorithm>

namespace plunge {

namespace {
constexpr float kMinAccuracy = 1.0f;
constexpr float kMaxAccuracy = 10.0f;
constexpr float kBaseForce = 20.0f;
constexpr float kRadiusSlope = -3.9f;
constexpr float kRadiusOffset = 39.9f;
constexpr float kRadiusScale = 9.0f;
constexpr float kMinFadeTime = 3.0f;
constexpr float kMaxFadeTime = 8.0f;
}  // namespace

WaterEnterParticle::WaterEnterParticle(std::vector<GameObject*> waterCubes, bool fadeable) : _fadeable(fadeable) {
    for (GameObject* cube : waterCubes) _waterCubes.push_back(HandleOf(cube));
}

void WaterEnterParticle::play(float accuracy) {
    // Keeps the division finite and the radius positive: accuracy 1 gives force 21 and radius 4,
    // accuracy 10 gives force 20.1 and radius 0.1.
    const float a = std::clamp(accuracy, kMinAccuracy, kMaxAccuracy);
    const float force = 1.0f / a + kBaseForce;
    const float radius = (kRadiusSlope * a + kRadiusOffset) / kRadiusScale;
    Random& random = GetWorld().GetRandom();
    // Taken once, at play, so the splash must be moved into place before the call.
    _sinkLine = GetTransform().Position().y - kSinkDepth;
    _playing = true;
    for (const Handle<GameObject>& handle : _waterCubes) {
        GameObject* cube = handle.Get();
        if (cube == nullptr) continue;
        const float u = random.Range(-_randLimit, _randLimit);
        const float w = random.Range(-_randLimit, _randLimit);
        // Replaces any earlier offset and spreads the cubes over a 1.6 by 1.6 square, so the blast
        // from this object's position throws them in different directions.
        cube->GetTransform().SetLocalPosition(glm::vec3(u, 0.0f, w));
        explosion(cube->GetTransform(), force, radius);
    }
    SomeUtils::timer(*this, kLifeTime, [this] { GetScene().Destroy(GetGameObject()); });
}

void WaterEnterParticle::explosion(Transform& target, float f, float r) {
    if (Rigidbody* body = target.GetGameObject().GetComponent<Rigidbody>()) {
        body->AddExplosionForce(f, GetTransform().Position(), r, kUpwardsModifier);
    }
    if (_fadeable) {
        // The force also sets the fade time, within 3 to 8; the forces from play, 20.1 to 21, all
        // come out as 8.
        _fades.emplace_back(HandleOf(&target.GetGameObject()),
                            DOScale(target, glm::vec3(0.0f), std::clamp(f, kMinFadeTime, kMaxFadeTime)));
    }
}

void WaterEnterParticle::Update() {
    if (!_playing) return;
    for (const Handle<GameObject>& handle : _waterCubes) {
        GameObject* cube = handle.Get();
        // Done before the loop over the fades, so a cube's fade is stopped in the same frame the
        // cube goes off.
        if (cube != nullptr && cube->ActiveSelf() && cube->GetTransform().Position().y < _sinkLine) cube->SetActive(false);
    }
    // A switched-off cube has nothing left to shrink.
    for (auto& [cube, fade] : _fades) {
        if (cube.Get() != nullptr && !cube.Get()->ActiveSelf()) fade.Kill();
    }
}

void WaterEnterParticle::RemapReferences(const CloneMap& map) {
    // A copy has to throw its own cubes, not those of the object it was copied from.
    for (Handle<GameObject>& cube : _waterCubes) cube = HandleOf(map.Map(cube.Get()));
    // A pool copies ahead, at a stage change: the splash in play then has room for every fade.
    _fades.reserve(_waterCubes.size());
}

}  // namespace plunge
