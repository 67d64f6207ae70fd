/*
 * Checks the triangle meshes that GlMeshBuilder::Build makes for four shapes. One sample
 * description per kind goes through the builder; its vertices are then measured against the
 * collider's size, and its indices are walked three at a time to compare winding with normals. No
 * GL context is made, as the builder returns plain data.
 */
#include "engine/platform/gl/GlMeshBuilder.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

DrawMesh Shape(MeshKind kind) {
    DrawMesh mesh;
    mesh.kind = kind;
    mesh.halfExtents = {0.8f, 0.3f, 0.5f};
    mesh.radius = kind == MeshKind::RoundedBox ? 0.1f : 0.3f;
    mesh.height = 1.6f;
    mesh.axis = 2;
    return mesh;
}

// The renderer culls by winding, so every triangle must face the way its normals point, and the
// surface must stay inside the collider it draws.
TEST(GlMeshBuilder, TrianglesFaceOutwardAndStayInsideTheCollider) {
    for (MeshKind kind : {MeshKind::RoundedBox, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder}) {
        const DrawMesh mesh = Shape(kind);
        const MeshGeometry geometry = GlMeshBuilder::Build(mesh);
        ASSERT_FALSE(geometry.indices.empty());
        glm::vec3 bound = mesh.halfExtents;
        if (kind == MeshKind::Sphere) bound = glm::vec3(mesh.radius);
        // Height is the full length along z, caps included, so 1.6 reaches 0.8 each way from the
        // centre.
        if (kind == MeshKind::Capsule || kind == MeshKind::Cylinder) bound = {mesh.radius, mesh.radius, mesh.height * 0.5f};
        glm::vec3 reach{0.0f};
        for (const MeshVertex& vertex : geometry.vertices) {
            reach = glm::max(reach, glm::abs(vertex.position));
            EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        }
        EXPECT_TRUE(glm::all(glm::lessThanEqual(reach, bound + 1e-4f))) << static_cast<int>(kind);
        // Together with the check above this pins the reach on each axis: a mesh that is merely
        // too small would pass the first and fail here.
        EXPECT_TRUE(glm::all(glm::greaterThan(reach, bound - 1e-3f))) << static_cast<int>(kind);
        int facing = 0;
        for (std::size_t i = 0; i < geometry.indices.size(); i += 3) {
            const MeshVertex& a = geometry.vertices[geometry.indices[i]];
            const MeshVertex& b = geometry.vertices[geometry.indices[i + 1]];
            const MeshVertex& c = geometry.vertices[geometry.indices[i + 2]];
            const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(cross) < 1e-7f) continue;  // the flat core's seams are empty quads
            ++facing;
            EXPECT_GT(glm::dot(cross, a.normal + b.normal + c.normal), 0.0f) << static_cast<int>(kind) << " triangle " << i / 3;
        }
        // Skipping empty triangles could skip them all, so at least one must have been compared.
        EXPECT_GT(facing, 0);
    }
}

}  // namespace
}  // namespace plunge
