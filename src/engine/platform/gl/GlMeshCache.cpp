/*
 * Finds a solid's geometry by scanning the stored entries in order and builds it on a miss.
 * Dimensions match by exact float equality, so radii of 0.5 and 0.5001 get an entry each.
 */
#include "engine/platform/gl/GlMeshCache.h"

namespace plunge {

namespace {

// Only the dimensions a kind reads tell two meshes apart.
bool SameShape(MeshKind kind, glm::vec3 halfExtents, float radius, float height, int axis, const DrawMesh& mesh) {
    if (kind != mesh.kind || radius != mesh.radius) return false;
    switch (kind) {
    case MeshKind::RoundedBox: return halfExtents == mesh.halfExtents;
    // The radius already matched above, so differing halfExtents, height or axis still share one
    // entry.
    case MeshKind::Sphere: return true;
    case MeshKind::Capsule:
    case MeshKind::Cylinder: return height == mesh.height && axis == mesh.axis;
    }
    return false;
}

}  // namespace

const MeshGeometry& GlMeshCache::Find(const DrawMesh& mesh) {
    for (const Entry& entry : _entries) {
        if (SameShape(entry.kind, entry.halfExtents, entry.radius, entry.height, entry.axis, mesh)) return entry.geometry;
    }
    _entries.push_back({mesh.kind, mesh.halfExtents, mesh.radius, mesh.height, mesh.axis, GlMeshBuilder::Build(mesh)});
    return _entries.back().geometry;
}

}  // namespace plunge
