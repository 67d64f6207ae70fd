/*
 * Builds a fixed picture by hand, with no game running: camera, rocks, tower, springboard, diver,
 * water and particles. Every mesh goes through Solid, and the lists are filled in a set order from
 * constants and loop indices, so each call gives the same frame.
 */
#include "render/FlightFrame.h"

#include <glm/gtc/matrix_transform.hpp>

namespace plunge::bench {

namespace {

// The height is derived from halfExtents.y, so a capsule given 0.35 there has height 0.7. The
// radius is separate and is not checked against the extents.
DrawMesh Solid(MeshKind kind, glm::vec3 at, glm::vec3 halfExtents, float radius, glm::vec4 color) {
    DrawMesh mesh;
    mesh.kind = kind;
    mesh.halfExtents = halfExtents;
    mesh.radius = radius;
    mesh.height = halfExtents.y * 2.0f;
    mesh.model = glm::translate(glm::mat4(1.0f), at);
    mesh.color = color;
    return mesh;
}

}  // namespace

DrawFrame FlightFrame() {
    DrawFrame frame;
    frame.screen = {540, 960};
    frame.time = 3.25;
    const glm::vec3 eye{-9.0f, 9.0f, -14.0f};
    frame.camera.position = eye;
    frame.camera.aspect = 540.0f / 960.0f;
    // View and projection must agree on handedness: both are left-handed, and NO means clip depth
    // runs from -1 to 1, as OpenGL expects by default.
    frame.camera.view = glm::lookAtLH(eye, glm::vec3(1.0f, 4.5f, 2.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    frame.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), frame.camera.aspect, 0.1f, 400.0f);
    const glm::vec4 rock{0.72f, 0.6f, 0.5f, 1.0f};
    const glm::vec4 stone{0.85f, 0.82f, 0.76f, 1.0f};
    frame.meshes.push_back(Solid(MeshKind::RoundedBox, {-6.0f, 4.0f, 6.0f}, {4.0f, 8.0f, 6.0f}, 0.8f, rock));
    frame.meshes.push_back(Solid(MeshKind::RoundedBox, {-3.0f, 5.0f, 0.0f}, {1.2f, 5.0f, 1.2f}, 0.3f, stone));
    frame.meshes.push_back(Solid(MeshKind::RoundedBox, {-3.0f, 10.1f, 0.6f}, {1.5f, 0.1f, 1.6f}, 0.05f, stone));
    for (int i = 0; i < 4; ++i) {
        // The spheres grow as they come nearer in z: radius 0.8 at (6, -0.3, 14) up to 1.7 at (15,
        // -0.3, 2).
        frame.meshes.push_back(Solid(MeshKind::Sphere, {6.0f + 3.0f * i, -0.3f, 14.0f - 4.0f * i}, glm::vec3(1.0f),
                                     0.8f + 0.3f * i, rock * 0.9f));
    }
    frame.meshes.push_back(Solid(MeshKind::RoundedBox, {-4.0f, 0.3f, -2.0f}, {2.0f, 0.3f, 1.5f}, 0.15f, stone));
    frame.meshes.push_back(Solid(MeshKind::Cylinder, {8.0f, 0.5f, 3.0f}, {1.0f, 0.5f, 1.0f}, 1.4f, {0.9f, 0.55f, 0.2f, 1.0f}));
    // The springboard: segments bending down towards the tip.
    for (int i = 0; i < 6; ++i) {
        // The drop grows with the square of i: none at the root, 0.5 at i = 5, which puts the tip
        // at y = 9.9. Segments are 0.52 long but 0.5 apart, so neighbours overlap slightly and the
        // bend shows no gaps.
        DrawMesh segment = Solid(MeshKind::RoundedBox, {-2.6f + 0.5f * i, 10.4f - 0.02f * i * i, 1.9f},
                                 {0.26f, 0.05f, 0.35f}, 0.04f, {0.2f, 0.6f, 0.9f, 1.0f});
        // glm::rotate multiplies on the right, so the segment turns about its own centre and stays
        // where Solid placed it. The last one tilts by -0.15 radians.
        segment.model = glm::rotate(segment.model, -0.03f * i, glm::vec3(0.0f, 0.0f, 1.0f));
        segment.shine = 0.5f;
        frame.meshes.push_back(segment);
    }
    // The diver, mid-roll: torso, head, limbs.
    const glm::vec3 diver{1.0f, 5.0f, 2.0f};
    const glm::vec4 skin{0.96f, 0.76f, 0.62f, 1.0f};
    const glm::vec4 suit{0.95f, 0.25f, 0.35f, 1.0f};
    frame.meshes.push_back(Solid(MeshKind::Capsule, diver, {0.2f, 0.35f, 0.2f}, 0.2f, suit));
    frame.meshes.push_back(Solid(MeshKind::Sphere, diver + glm::vec3(0.0f, 0.55f, 0.0f), glm::vec3(0.14f), 0.14f, skin));
    // Takes just -1 and 1, mirroring the limbs in x about the torso.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        frame.meshes.push_back(Solid(MeshKind::Capsule, diver + glm::vec3(0.3f * s, 0.1f, 0.0f), {0.07f, 0.3f, 0.07f}, 0.07f, skin));
        frame.meshes.push_back(Solid(MeshKind::Capsule, diver + glm::vec3(0.32f * s, -0.35f, 0.0f), {0.06f, 0.25f, 0.06f}, 0.06f, skin));
        frame.meshes.push_back(Solid(MeshKind::Capsule, diver + glm::vec3(0.11f * s, -0.6f, 0.0f), {0.09f, 0.3f, 0.09f}, 0.09f, skin));
        frame.meshes.push_back(Solid(MeshKind::Capsule, diver + glm::vec3(0.11f * s, -1.1f, 0.0f), {0.08f, 0.28f, 0.08f}, 0.08f, skin));
    }
    DrawWater water;
    water.size = {300.0f, 300.0f};
    water.goal = true;
    water.ringCenter = {2.0f, 0.0f, 4.0f};
    water.ringRadius = 1.6f;
    // The marks lie on opposite sides of the ring, at x = 0.4 and 3.6. The 1.6 repeats ringRadius
    // and must change with it.
    water.marks[0] = water.ringCenter + glm::vec3(-1.6f, 0.0f, 0.0f);
    water.marks[1] = water.ringCenter + glm::vec3(1.6f, 0.0f, 0.0f);
    frame.waters.push_back(water);
    // A wind trail (alpha) behind the diver and a burst (additive) about the ring.
    for (int i = 0; i < 200; ++i) {
        const float t = static_cast<float>(i) / 200.0f;
        // Odd indices go to the burst and even ones to the trail, 100 each, so the two blend modes
        // alternate through the list instead of forming two runs.
        const bool burst = i % 2 == 1;
        const float angle = t * 40.0f;
        // With t from 0 to 0.995 the angle reaches 39.8 radians, a little over six turns. The
        // burst climbs about 2 units on a circle of radius 2; the trail climbs about 3 on one of
        // 0.3.
        const glm::vec3 at = burst ? water.ringCenter + glm::vec3(std::cos(angle) * 2.0f, 0.4f + t * 2.0f, std::sin(angle) * 2.0f)
                                   : diver + glm::vec3(std::sin(angle) * 0.3f, 0.8f + t * 3.0f, std::cos(angle) * 0.3f);
        frame.billboards.push_back({.position = at, .size = burst ? 0.35f : 0.25f,
                                    .color = burst ? glm::vec4(1.0f, 0.8f, 0.3f, 0.8f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.35f),
                                    .additive = burst});
    }
    return frame;
}

}  // namespace plunge::bench
