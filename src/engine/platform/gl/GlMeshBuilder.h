#pragma once

#include "engine/render/DrawFrame.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plunge {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// A solid in its own space, triangles wound so their cross product (b - a) x (c - a) points out.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    // The box around every vertex, in the mesh's own space.
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// Builds the procedural solids a DrawMesh names, with smooth normals. Spheres and capsules are
// rounded boxes whose corner radius fills them, so one generator makes all three.
class GlMeshBuilder {
public:
    static MeshGeometry Build(const DrawMesh& mesh);

private:
    // `inner` is the half size of the flat core; `radius` rounds it on every side.
    static void RoundedBox(glm::vec3 inner, float radius, int segments, MeshGeometry& out);
    static void Cylinder(float radius, float halfHeight, int axis, MeshGeometry& out);
};

}  // namespace plunge
