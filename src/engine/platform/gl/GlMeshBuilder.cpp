#include "engine/platform/gl/GlMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace plunge {

namespace {

// Segments per 45 degrees of a rounded edge, by its radius in world units: a narrow bevel
// or a limb needs fewer than a boulder to look round at phone sizes (24 around at most).
int RoundSegments(float radius) {
    if (radius < 0.05f) return 1;
    if (radius < 0.3f) return 2;
    return 3;
}
constexpr int kCylinderSides = 24;
constexpr float kQuarterTurn = 1.5707963f;

// Maps (u, v, w) of a face given by its normal axis and sign to x, y, z.
glm::vec3 FaceToBox(int axis, float sign, float u, float v, float w) {
    glm::vec3 p{0.0f};
    p[axis] = w * sign;
    p[(axis + 1) % 3] = u * sign;
    p[(axis + 2) % 3] = v;
    return p;
}

void AddQuad(std::vector<std::uint16_t>& indices, int a, int b, int c, int d) {
    for (int i : {a, b, c, a, c, d}) indices.push_back(static_cast<std::uint16_t>(i));
}

}  // namespace

MeshGeometry GlMeshBuilder::Build(const DrawMesh& mesh) {
    MeshGeometry out;
    switch (mesh.kind) {
    case MeshKind::RoundedBox: {
        const glm::vec3 half = glm::max(mesh.halfExtents, glm::vec3(0.0f));
        const float radius = std::clamp(mesh.radius, 0.0f, std::min({half.x, half.y, half.z}));
        RoundedBox(half - radius, radius, radius > 0.0f ? RoundSegments(radius) : 0, out);
        break;
    }
    case MeshKind::Sphere:
        RoundedBox(glm::vec3(0.0f), std::max(mesh.radius, 0.0f), RoundSegments(mesh.radius), out);
        break;
    case MeshKind::Capsule: {
        const float radius = std::max(mesh.radius, 0.0f);
        glm::vec3 inner{0.0f};
        inner[std::clamp(mesh.axis, 0, 2)] = std::max(mesh.height * 0.5f - radius, 0.0f);
        RoundedBox(inner, radius, RoundSegments(radius), out);
        break;
    }
    case MeshKind::Cylinder:
        Cylinder(std::max(mesh.radius, 0.0f), std::max(mesh.height * 0.5f, 0.0f), std::clamp(mesh.axis, 0, 2), out);
        break;
    }
    if (!out.vertices.empty()) out.boundsMin = out.boundsMax = out.vertices.front().position;
    for (const MeshVertex& vertex : out.vertices) {
        out.boundsMin = glm::min(out.boundsMin, vertex.position);
        out.boundsMax = glm::max(out.boundsMax, vertex.position);
    }
    return out;
}

void GlMeshBuilder::RoundedBox(glm::vec3 inner, float radius, int segments, MeshGeometry& out) {
    // Each face is a grid whose first half of rows sits on the low side of the core and second
    // half on the high side; the direction to the surface sweeps 45 degrees across each half, so
    // the middle quad is the flat face and the outer rows turn the edge to meet the next face.
    const int rows = 2 * segments + 2;
    std::vector<float> sweep(static_cast<std::size_t>(rows));
    std::vector<float> side(static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        const bool high = k > segments;
        const int step = high ? k - segments - 1 : k;
        const float angle = segments == 0 ? 0.0f : (static_cast<float>(step) / segments - (high ? 0.0f : 1.0f)) * kQuarterTurn * 0.5f;
        sweep[static_cast<std::size_t>(k)] = std::tan(angle);
        side[static_cast<std::size_t>(k)] = high ? 1.0f : -1.0f;
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const int base = static_cast<int>(out.vertices.size());
            for (int j = 0; j < rows; ++j) {
                for (int i = 0; i < rows; ++i) {
                    const auto si = static_cast<std::size_t>(i);
                    const auto sj = static_cast<std::size_t>(j);
                    const glm::vec3 direction = glm::normalize(FaceToBox(axis, sign, sweep[si], sweep[sj], 1.0f));
                    const glm::vec3 core = FaceToBox(axis, sign, side[si], side[sj], 1.0f) * inner;
                    out.vertices.push_back({core + direction * radius, direction});
                }
            }
            for (int j = 0; j + 1 < rows; ++j) {
                for (int i = 0; i + 1 < rows; ++i) {
                    const int a = base + j * rows + i;
                    AddQuad(out.indices, a, a + 1, a + rows + 1, a + rows);
                }
            }
        }
    }
}

void GlMeshBuilder::Cylinder(float radius, float halfHeight, int axis, MeshGeometry& out) {
    const auto place = [axis](float u, float along, float v) {
        glm::vec3 p{0.0f};
        p[axis] = along;
        p[(axis + 1) % 3] = u;
        p[(axis + 2) % 3] = v;
        return p;
    };
    const glm::vec3 up = place(0.0f, 1.0f, 0.0f);
    // Side: two rings with outward normals; caps: a centre and their own ring, for a sharp rim.
    for (int i = 0; i <= kCylinderSides; ++i) {
        const float angle = static_cast<float>(i) / kCylinderSides * 4.0f * kQuarterTurn;
        const glm::vec3 normal = place(std::cos(angle), 0.0f, std::sin(angle));
        out.vertices.push_back({normal * radius - up * halfHeight, normal});
        out.vertices.push_back({normal * radius + up * halfHeight, normal});
    }
    for (int i = 0; i < kCylinderSides; ++i) AddQuad(out.indices, 2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
    for (float sign : {1.0f, -1.0f}) {
        const int centre = static_cast<int>(out.vertices.size());
        out.vertices.push_back({up * halfHeight * sign, up * sign});
        for (int i = 0; i < kCylinderSides; ++i) {
            const float angle = static_cast<float>(i) / kCylinderSides * 4.0f * kQuarterTurn;
            out.vertices.push_back({place(std::cos(angle), 0.0f, std::sin(angle)) * radius + up * halfHeight * sign, up * sign});
        }
        for (int i = 0; i < kCylinderSides; ++i) {
            const int a = centre + 1 + i;
            const int b = centre + 1 + (i + 1) % kCylinderSides;
            // The bottom cap turns the other way to face down.
            out.indices.push_back(static_cast<std::uint16_t>(centre));
            out.indices.push_back(static_cast<std::uint16_t>(sign > 0.0f ? a : b));
            out.indices.push_back(static_cast<std::uint16_t>(sign > 0.0f ? b : a));
        }
    }
}

}  // namespace plunge
