#include "app/MaterialPicker.h"

#include "diver/CollisionChecker.h"
#include "diver/PhysicsLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plunge {

namespace {

// The diver part that wears the swimsuit; every other part shows skin.
constexpr const char* kSwimsuitPart = "Torso";

struct WorldBox {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
};

WorldBox BoundsOf(const BoxCollider& box) {
    const glm::mat4 toWorld = box.GetTransform().LocalToWorldMatrix();
    const glm::vec3 half = box.Size() * 0.5f;
    WorldBox bounds;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 world(toWorld * glm::vec4(box.Center() + sign * half, 1.0f));
        bounds.min = glm::min(bounds.min, world);
        bounds.max = glm::max(bounds.max, world);
    }
    return bounds;
}

// Horizontal distance from `point` to the box's footprint.
float Reach(const WorldBox& box, glm::vec3 point) {
    const float dx = std::max({box.min.x - point.x, 0.0f, point.x - box.max.x});
    const float dz = std::max({box.min.z - point.z, 0.0f, point.z - box.max.z});
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

void MaterialPicker::Refresh() {
    Stage* stage = _stages->ActiveStage();
    if (stage == _stage.Get()) return;
    _stage = HandleOf(stage);
    _platform.Reset();
    if (stage == nullptr || stage->standPoint == nullptr) return;
    float bestTop = std::numeric_limits<float>::lowest();
    FindPlatform(stage->GetGameObject(), *stage, bestTop);
}

void MaterialPicker::FindPlatform(const GameObject& object, const Stage& stage, float& bestTop) {
    if (object.IsDestroyed()) return;
    if (object.Layer() == PhysicsLayers::kScenery) {
        for (const auto& component : object.Components()) {
            const auto* box = dynamic_cast<const BoxCollider*>(component.get());
            if (box == nullptr || box->IsDestroyed() || box->IsTrigger()) continue;
            const WorldBox bounds = BoundsOf(*box);
            const glm::vec3 stand = stage.standPoint->Position();
            const bool under = bounds.max.y <= stand.y + kPlatformAbove && Reach(bounds, stand) <= kPlatformReach;
            if (!under || bounds.max.y <= bestTop) continue;
            bestTop = bounds.max.y;
            _platform = HandleOf(box);
        }
    }
    for (const auto& child : object.Children()) FindPlatform(*child, stage, bestTop);
}

MaterialRole MaterialPicker::Pick(const Collider& collider) const {
    if (collider.IsTrigger()) return MaterialRole::Hidden;
    const GameObject& object = collider.GetGameObject();
    switch (object.Layer()) {
        case PhysicsLayers::kDiverBody: return MaterialRole::Hidden;
        case PhysicsLayers::kBoard: return MaterialRole::Board;
        case PhysicsLayers::kSplashCube: return MaterialRole::Splash;
        default: break;
    }
    if (object.GetComponent<CollisionChecker>() != nullptr) {
        return object.name == kSwimsuitPart ? MaterialRole::Swimsuit : MaterialRole::Skin;
    }
    return &collider == _platform.Get() ? MaterialRole::Platform : MaterialRole::Scenery;
}

Material MaterialPicker::Paint(MaterialRole role, const MapLook& look) {
    switch (role) {
        case MaterialRole::Platform: return look.platform;
        case MaterialRole::Board: return look.board;
        case MaterialRole::Skin: return look.skin;
        case MaterialRole::Swimsuit: return look.swimsuit;
        case MaterialRole::Splash: return {look.foam, kSplashShine};
        case MaterialRole::Scenery:
        case MaterialRole::Hidden: break;
    }
    return look.scenery;
}

}  // namespace plunge
