#pragma once

#include "engine/platform/gl/GlMeshBuilder.h"

#include <deque>

namespace plunge {

// Every solid's geometry, built the first time its kind and dimensions are seen and kept after,
// so a steady frame builds and allocates nothing.
class GlMeshCache {
public:
    // The reference holds for the cache's lifetime.
    const MeshGeometry& Find(const DrawMesh& mesh);

private:
    struct Entry {
        MeshKind kind;
        glm::vec3 halfExtents;
        float radius;
        float height;
        int axis;
        MeshGeometry geometry;
    };
    // A deque keeps references to earlier entries valid as it grows.
    std::deque<Entry> _entries;
};

}  // namespace plunge
