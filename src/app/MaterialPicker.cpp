/*
 * Sorts a stage's plain scenery boxes by shape and position, then answers per collider which paint
 * it takes. Refresh walks the active stage's object tree once per change of stage and keeps
 * handles to the platform, the ground and the pool walls. Pick compares a collider with those
 * handles after the cheaper tests on trigger, layer and components, so it relies on Refresh having
 * run first. Paint needs no such state and maps a role to a material of the map's look.
 */
#include "app/MaterialPicker.h"

#include "diver/CollisionChecker.h"
#include "diver/GoalWaterSurface.h"
#include "diver/PhysicsLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "stages/Scenery.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plunge {

namespace {

// The diver part that wears the swimsuit, and the one with hair; every other part shows skin.
constexpr const char* kSwimsuitPart = "Torso";
constexpr const char* kHeadPart = "Head";

// Starts inside out, min at the largest float and max at the lowest, so the first point taken in
// sets both.
struct WorldBox {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
};

// The world axis-aligned bounds of a box that may be turned: all eight corners are transformed,
// and a turned box gets bounds larger than itself.
WorldBox BoundsOf(const BoxCollider& box) {
    const glm::mat4 toWorld = box.GetTransform().LocalToWorldMatrix();
    const glm::vec3 half = box.Size() * 0.5f;
    WorldBox bounds;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks the side on one axis: corner 5 (binary 101) is +x,
        // -y, +z.
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 world(toWorld * glm::vec4(box.Center() + sign * half, 1.0f));
        bounds.min = glm::min(bounds.min, world);
        bounds.max = glm::max(bounds.max, world);
    }
    return bounds;
}

// Horizontal distance from `point` to the box's footprint.
float Reach(const WorldBox& box, glm::vec3 point) {
    // At most one of the outer terms is positive, and inside the footprint the 0 wins. A box over
    // x 0..4 and a point at x 6 give 6 - 4 = 2.
    const float dx = std::max({box.min.x - point.x, 0.0f, point.x - box.max.x});
    const float dz = std::max({box.min.z - point.z, 0.0f, point.z - box.max.z});
    return std::sqrt(dx * dx + dz * dz);
}

// Horizontal gap between two boxes' footprints (0 when they overlap).
float Gap(const WorldBox& a, const WorldBox& b) {
    const float dx = std::max({a.min.x - b.max.x, 0.0f, b.min.x - a.max.x});
    const float dz = std::max({a.min.z - b.max.z, 0.0f, b.min.z - a.max.z});
    // The larger of the two axis gaps, not the diagonal: gaps of 0.5 and 0.5 count as 0.5, so a
    // box standing off the water's corner is still within kPoolReach, where the diagonal 0.71
    // would not be.
    return std::max(dx, dz);
}

MaterialRole RoleOf(SceneryKinds kind) {
    switch (kind) {
        case SceneryKinds::Rock: return MaterialRole::Rock;
        case SceneryKinds::Mast: return MaterialRole::Mast;
        case SceneryKinds::Ship: return MaterialRole::Ship;
        case SceneryKinds::Plain: break;
    }
    return MaterialRole::Scenery;
}

// The kind a stage gave the solid on `object`, if any.
const Scenery* Named(const GameObject& object) {
    const Scenery* scenery = object.GetComponent<Scenery>();
    return scenery != nullptr && scenery->kind != SceneryKinds::Plain ? scenery : nullptr;
}

}  // namespace

void MaterialPicker::Refresh() {
    Stage* stage = _stages->ActiveStage();
    if (stage == _stage.Get()) return;
    // Remembered before the early return below, so a stage without a stand point is not looked at
    // again each frame; its unnamed solids are painted as plain scenery.
    _stage = HandleOf(stage);
    _platform.Reset();
    _ground.Reset();
    _poolWalls.clear();
    if (stage == nullptr || stage->standPoint == nullptr) return;
    float bestTop = std::numeric_limits<float>::lowest();
    SortScenery(stage->GetGameObject(), *stage, bestTop);
}

// Walks depth first, with bestTop shared by the whole walk so that the highest platform candidate
// of any branch wins. A destroyed object is skipped with its children, while a named solid is
// passed over but its children are still visited.
void MaterialPicker::SortScenery(const GameObject& object, const Stage& stage, float& bestTop) {
    if (object.IsDestroyed()) return;
    if (object.Layer() == PhysicsLayers::kScenery && Named(object) == nullptr) {
        const BoxCollider* water = stage.goal != nullptr ? stage.goal->GetGameObject().GetComponent<BoxCollider>() : nullptr;
        for (const auto& component : object.Components()) {
            const auto* box = dynamic_cast<const BoxCollider*>(component.get());
            if (box == nullptr || box->IsDestroyed() || box->IsTrigger()) continue;
            const WorldBox bounds = BoundsOf(*box);
            const glm::vec3 span = bounds.max - bounds.min;
            // The shorter side decides: 30 by 15 metres is not ground, 30 by 20 is. Ground leaves
            // the loop here and so cannot become the platform or a pool wall; of several such
            // boxes the last one visited is kept.
            if (std::min(span.x, span.z) >= kGroundSpan) {
                _ground = HandleOf(box);
                continue;
            }
            if (water != nullptr && Gap(bounds, BoundsOf(*water)) <= kPoolReach) _poolWalls.push_back(HandleOf(box));
            const glm::vec3 stand = stage.standPoint->Position();
            // With the stand point at y 10, a top up to 10.5 still counts as under it.
            const bool under = bounds.max.y <= stand.y + kPlatformAbove && Reach(bounds, stand) <= kPlatformReach;
            // An equal top does not replace the box found earlier.
            if (!under || bounds.max.y <= bestTop) continue;
            bestTop = bounds.max.y;
            _platform = HandleOf(box);
        }
    }
    for (const auto& child : object.Children()) SortScenery(*child, stage, bestTop);
}

bool MaterialPicker::IsPoolWall(const Collider& collider) const {
    return std::any_of(_poolWalls.begin(), _poolWalls.end(), [&](const auto& wall) { return wall.Get() == &collider; });
}

// The order of the tests settles overlaps: a stage's own name for a solid beats the sorted roles,
// and a box that is both platform and pool wall is painted as the platform.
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
        if (object.name == kSwimsuitPart) return MaterialRole::Swimsuit;
        return object.name == kHeadPart ? MaterialRole::Head : MaterialRole::Skin;
    }
    if (const Scenery* scenery = Named(object)) return RoleOf(scenery->kind);
    if (&collider == _platform.Get()) return MaterialRole::Platform;
    if (&collider == _ground.Get()) return MaterialRole::Ground;
    return IsPoolWall(collider) ? MaterialRole::Pool : MaterialRole::Scenery;
}

Material MaterialPicker::Paint(MaterialRole role, const MapLook& look) {
    switch (role) {
        case MaterialRole::Platform: return {look.platform.color, look.platform.shine, MeshPattern::Tiles};
        case MaterialRole::Ground: return {look.ground.color, look.ground.shine, MeshPattern::Bands};
        case MaterialRole::Pool: return {look.pool.color, look.pool.shine, MeshPattern::Tiles};
        case MaterialRole::Rock: return look.rock;
        case MaterialRole::Mast: return {look.mast.color, look.mast.shine, MeshPattern::Bands};
        case MaterialRole::Ship: return {look.ship.color, look.ship.shine, MeshPattern::Bands};
        case MaterialRole::Board: return look.board;
        case MaterialRole::Skin:
        case MaterialRole::Head: return look.skin;
        case MaterialRole::Swimsuit: return look.swimsuit;
        // The look has no splash material, so one is made from its foam colour.
        case MaterialRole::Splash: return {look.foam, kSplashShine, MeshPattern::Glow};
        case MaterialRole::Scenery:
        case MaterialRole::Hidden: break;
    }
    return look.scenery;
}

}  // namespace plunge
