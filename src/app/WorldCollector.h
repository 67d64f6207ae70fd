#pragma once

#include "app/MaterialPicker.h"
#include "engine/render/DrawFrame.h"

namespace plunge {

class Camera;
class Collider;
class GameObject;
class GoalWaterSurface;
class ParticleSystem;
class Scene;
class SplashWaterSurface;
class SpriteRenderer;
class TextLabel;

// The 3D scene as draw data: every shown solid as a mesh painted by what it is, the water
// surfaces, the particles, the world's sprites and labels, and the first shown camera. The
// interface's canvases are left to InterfaceCollector.
class WorldCollector {
public:
    WorldCollector(const Scene& scene, const StageManager& stages) : _scene(&scene), _materials(stages) {}

    // Appends to `frame`'s lists in scene order, painted with `look`; the camera it met, or null.
    const Camera* Collect(const MapLook& look, DrawFrame& frame);
    // The figure under `diver` alone as a ghost: its body's solids (no shadow, no effects), the
    // paint turned pale and see-through by `alpha`, appended to `frame`'s ghosts.
    void CollectGhost(const GameObject& diver, const MapLook& look, float alpha, DrawFrame& frame);

    // A box's corners are rounded by this much, or less on a thin box.
    static constexpr float kCornerRadius = 0.08f;
    static constexpr float kCornerShare = 0.4f;  // of the box's smallest half extent
    // The figure is drawn a little fuller than its colliders so it reads as a body at a
    // glance: limbs thicker, the torso's corners rounder.
    static constexpr float kLimbFullness = 1.25f;
    static constexpr float kTorsoCornerShare = 0.8f;
    // A rock is a box rounded almost to a pebble.
    static constexpr float kRockCornerShare = 0.85f;
    // A splash cube is drawn as a droplet this much wider than the cube.
    static constexpr float kDropletFullness = 1.3f;
    // The goal ring's band across, in metres: wide enough to read from the tower's height.
    static constexpr float kRingWidth = 0.22f;
    // A ghost's paint goes this far towards a pale blue-white: it reads as a shade, its parts
    // still told apart.
    static constexpr glm::vec3 kGhostPale{0.82f, 0.93f, 1.0f};
    static constexpr float kGhostPaleShare = 0.5f;

private:
    void CollectObject(const GameObject& object);
    void CollectFigure(const GameObject& object);
    void AddMesh(const Collider& collider);
    // Hair over the back and top of the head, leaving the face.
    void AddHair(const DrawMesh& head);
    void AddGoal(const GoalWaterSurface& goal);
    void AddSplashWater(const SplashWaterSurface& water);
    void AddParticles(const ParticleSystem& particles);
    void AddSprite(const SpriteRenderer& sprite);
    void AddLabel(const TextLabel& label);
    // The surface of the water box on `object`: its top's centre and its extent in x and z.
    bool WaterOf(const GameObject& object, std::uint64_t key, DrawWater& water) const;

    const Scene* _scene;
    MaterialPicker _materials;
    // Set for the length of one Collect.
    const MapLook* _look = nullptr;
    DrawFrame* _frame = nullptr;
    std::vector<DrawMesh>* _meshes = nullptr;  // the frame's solids, or its ghosts
    const Camera* _camera = nullptr;
};

}  // namespace plunge
