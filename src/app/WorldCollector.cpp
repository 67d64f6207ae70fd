/*
 * Walks the scene's object tree and turns the components it knows into plain draw records appended
 * to a frame. Collect and CollectGhost first point the members at the look, the frame and the mesh
 * list to fill; the Add methods read those members, so they only work during one of these calls. A
 * collider takes the longest route: its role is picked, its shape gives the mesh kind and
 * measures, its transform the matrix, and the role again the paint. The ghost walk shares that
 * route with a different target list, then recolours what it added.
 */
#include "app/WorldCollector.h"

#include "app/DrawKey.h"
#include "diver/GoalWaterSurface.h"
#include "diver/SplashWaterSurface.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace plunge {

namespace {

glm::vec4 Opaque(glm::vec3 color) { return glm::vec4(color, 1.0f); }

// The hair's sphere against the head's radius: a touch larger, raised and set back.
constexpr float kHairSize = 1.04f;
// In units of the head's radius, along the head's own axes: a radius of 0.1 puts the hair 0.016 up
// and 0.02 back.
constexpr glm::vec3 kHairOffset{0.0f, 0.16f, -0.2f};

}  // namespace

// The material picker is refreshed here before the walk; CollectGhost makes no refresh of its own.
const Camera* WorldCollector::Collect(const MapLook& look, DrawFrame& frame) {
    _materials.Refresh();
    _look = &look;
    _frame = &frame;
    _meshes = &frame.meshes;
    // CollectObject keeps the first camera it meets only while this is null, so a pointer left
    // from the last walk would win over the present scene's camera.
    _camera = nullptr;
    for (const auto& root : _scene->Roots()) {
        // The interface's canvases sit at the top level; they are not part of the world.
        if (root->GetComponent<Canvas>() != nullptr) continue;
        CollectObject(*root);
    }
    _look = nullptr;
    _frame = nullptr;
    _meshes = nullptr;
    return _camera;
}

void WorldCollector::CollectGhost(const GameObject& diver, const MapLook& look, float alpha, DrawFrame& frame) {
    _look = &look;
    _frame = &frame;
    _meshes = &frame.ghosts;
    // Ghosts already in the list keep their colours: with 12 there before the call, only entries
    // from index 12 on are repainted.
    const std::size_t first = frame.ghosts.size();
    CollectFigure(diver);
    for (std::size_t i = first; i < frame.ghosts.size(); ++i) {
        DrawMesh& mesh = frame.ghosts[i];
        // An even mix, so a red of 0.4 becomes 0.4 * 0.5 + 0.82 * 0.5 = 0.61. The alpha replaces
        // the opaque 1 that AddMesh wrote.
        mesh.color = glm::vec4(glm::mix(glm::vec3(mesh.color), kGhostPale, kGhostPaleShare), alpha);
    }
    _look = nullptr;
    _frame = nullptr;
    _meshes = nullptr;
}

// An inactive or destroyed object ends the walk for its whole subtree. The hair needs no case
// here: AddMesh adds it with the head.
void WorldCollector::CollectFigure(const GameObject& object) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider == nullptr || collider->IsDestroyed() || !collider->Enabled()) continue;
        const MaterialRole role = _materials.Pick(*collider);
        // A collider in another role is passed over, but the object's children are still visited.
        const bool body = role == MaterialRole::Skin || role == MaterialRole::Head || role == MaterialRole::Swimsuit;
        if (body) AddMesh(*collider);
    }
    for (const auto& child : object.Children()) CollectFigure(*child);
}

// Depth first, an object's own components before its children, which gives the lists their scene
// order. A destroyed or inactive object hides everything below it.
void WorldCollector::CollectObject(const GameObject& object) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        const Component* part = component.get();
        if (part->IsDestroyed() || !part->Enabled()) continue;
        // The first matching type takes the component, so a class derived from one tested earlier
        // would never reach a later branch of its own.
        if (const auto* collider = dynamic_cast<const Collider*>(part)) {
            AddMesh(*collider);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(part)) {
            AddParticles(*particles);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(part)) {
            AddSprite(*sprite);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(part)) {
            AddLabel(*label);
        } else if (const auto* goal = dynamic_cast<const GoalWaterSurface*>(part)) {
            AddGoal(*goal);
        } else if (const auto* water = dynamic_cast<const SplashWaterSurface*>(part)) {
            AddSplashWater(*water);
        } else if (const auto* camera = dynamic_cast<const Camera*>(part); camera != nullptr && _camera == nullptr) {
            // The first enabled camera in walk order wins; later ones are ignored.
            _camera = camera;
        }
    }
    for (const auto& child : object.Children()) CollectObject(*child);
}

void WorldCollector::AddMesh(const Collider& collider) {
    const MaterialRole role = _materials.Pick(collider);
    // Leaving before the mesh is built also means a hidden collider gets no entry at all, not an
    // invisible one.
    if (role == MaterialRole::Hidden) return;
    const ColliderShape shape = collider.Shape();
    DrawMesh mesh;
    mesh.key = DrawKeyOf(&collider);
    switch (shape.kind) {
        case ShapeKind::Box: {
            mesh.kind = MeshKind::RoundedBox;
            mesh.halfExtents = shape.halfExtents;
            const float smallest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
            // The fixed radius applies once the smallest half extent reaches 0.2: 0.5 gives
            // min(0.08, 0.2) = 0.08, while 0.05 gives 0.02. The torso has no such cap, so 0.15
            // gives 0.12.
            mesh.radius = role == MaterialRole::Swimsuit ? smallest * kTorsoCornerShare : std::min(kCornerRadius, smallest * kCornerShare);
            if (role == MaterialRole::Splash) {
                mesh.kind = MeshKind::Sphere;
                // Taken from the longest side: a cube with half extents of 0.1 becomes a sphere of
                // radius 0.13.
                mesh.radius = std::max({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z}) * kDropletFullness;
            } else if (role == MaterialRole::Rock) {
                // Replaces the capped radius from above, so a large rock is rounded in proportion:
                // a smallest half extent of 1 gives 0.85.
                mesh.radius = smallest * kRockCornerShare;
            } else if (role == MaterialRole::Mast) {
                // A pole along the box's longest side, as thick as its thinner sides allow.
                const glm::vec3 half = shape.halfExtents;
                mesh.kind = MeshKind::Cylinder;
                // Ties go to the earlier axis. Half extents (0.1, 2, 0.1) give axis 1, height 4
                // and radius 0.1.
                mesh.axis = half.x >= half.y && half.x >= half.z ? 0 : (half.y >= half.z ? 1 : 2);
                mesh.height = half[mesh.axis] * 2.0f;
                mesh.radius = std::min(half[(mesh.axis + 1) % 3], half[(mesh.axis + 2) % 3]);
            }
            break;
        }
        case ShapeKind::Sphere:
            mesh.kind = MeshKind::Sphere;
            mesh.radius = shape.radius;
            break;
        case ShapeKind::Capsule:
            mesh.kind = MeshKind::Capsule;
            // Only the radius grows, 0.1 to 0.125; the height stays the collider's. Capsules in
            // other roles keep their true radius.
            mesh.radius = role == MaterialRole::Skin ? shape.radius * kLimbFullness : shape.radius;
            mesh.height = shape.height;
            mesh.axis = shape.axis;
            break;
    }
    // The centre is in the object's local space, so it is applied inside the object's matrix and
    // follows its rotation and scale.
    mesh.model = glm::translate(collider.GetTransform().LocalToWorldMatrix(), collider.Center());
    const Material paint = MaterialPicker::Paint(role, *_look);
    mesh.color = Opaque(paint.color);
    mesh.shine = paint.shine;
    mesh.pattern = paint.pattern;
    _meshes->push_back(mesh);
    // Passes the local mesh and not the list's last element, since the push in AddHair may move
    // the list's storage.
    if (role == MaterialRole::Head) AddHair(mesh);
}

// Starts as a copy of the head, so kind and pattern carry over; key, radius, place, colour and
// shine are replaced.
void WorldCollector::AddHair(const DrawMesh& head) {
    DrawMesh hair = head;
    // Never a component's address: those are aligned.
    hair.key = head.key + 1;
    hair.radius = head.radius * kHairSize;
    hair.model = glm::translate(head.model, kHairOffset * head.radius);
    hair.color = Opaque(_look->hair.color);
    hair.shine = _look->hair.shine;
    _meshes->push_back(hair);
}

// Returns false and leaves `water` untouched when the object has no box, and the callers then draw
// nothing for it.
bool WorldCollector::WaterOf(const GameObject& object, std::uint64_t key, DrawWater& water) const {
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    if (box == nullptr) return false;
    const Transform& transform = object.GetTransform();
    // Half the height above the box's centre, still in local space: centre y 0 and height 2 give
    // 1. TransformPoint takes it to the world below.
    const glm::vec3 top = box->Center() + glm::vec3(0.0f, box->Size().y * 0.5f, 0.0f);
    const glm::vec3 scale = transform.LossyScale();
    water.key = key;
    water.center = transform.TransformPoint(top);
    // A size has no position to transform, so the world scale is applied by hand: 10 wide at a
    // scale of 2 gives 20.
    water.size = glm::vec2(box->Size().x * scale.x, box->Size().z * scale.z);
    water.color = Opaque(_look->water);
    water.deepColor = Opaque(_look->waterDeep);
    water.foamColor = Opaque(_look->foam);
    water.ringColor = Opaque(_look->ring);
    return true;
}

void WorldCollector::AddGoal(const GoalWaterSurface& goal) {
    DrawWater water;
    if (!WaterOf(goal.GetGameObject(), DrawKeyOf(&goal), water)) return;
    water.goal = true;
    // The ring's centre is the midpoint of these two: marks at x 2 and x 6 put it at x 4.
    water.marks[0] = goal.MinRoundPos();
    water.marks[1] = goal.MaxRoundPos();
    // The middle the centre score measures from, and the radius it counts down over.
    water.ringCenter = (water.marks[0] + water.marks[1]) * 0.5f;
    water.ringRadius = goal.Size();
    water.ringWidth = kRingWidth;
    _frame->waters.push_back(water);
}

void WorldCollector::AddSplashWater(const SplashWaterSurface& splash) {
    DrawWater water;
    if (WaterOf(splash.GetGameObject(), DrawKeyOf(&splash), water)) _frame->waters.push_back(water);
}

void WorldCollector::AddParticles(const ParticleSystem& particles) {
    const glm::mat4 toWorld = particles.SimulationToWorld();
    // The length of the matrix's first column, which is the scale along x. It stands for the whole
    // scale, so under (2, 3, 2) a particle's size doubles.
    const float scale = glm::length(glm::vec3(toWorld[0]));
    for (const Particle& particle : particles.Particles()) {
        DrawBillboard billboard;
        billboard.position = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
        billboard.size = particle.size * scale;
        billboard.color = particle.color;
        billboard.additive = particles.additive;
        _frame->billboards.push_back(billboard);
    }
}

void WorldCollector::AddSprite(const SpriteRenderer& sprite) {
    DrawWorldSprite drawn;
    drawn.key = DrawKeyOf(&sprite);
    drawn.sprite = sprite.SpriteName();
    drawn.model = sprite.GetTransform().LocalToWorldMatrix();
    drawn.color = sprite.Color();
    _frame->sprites.push_back(drawn);
}

void WorldCollector::AddLabel(const TextLabel& label) {
    DrawWorldText drawn;
    drawn.key = DrawKeyOf(&label);
    drawn.text = label.GetText();
    drawn.model = label.GetTransform().LocalToWorldMatrix();
    drawn.size = label.Size();
    drawn.color = label.Color();
    _frame->labels.push_back(drawn);
}

}  // namespace plunge
