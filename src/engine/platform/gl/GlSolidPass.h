#pragma once

#include "engine/platform/gl/GlMeshCache.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/render/DrawFrame.h"

#include <array>
#include <cstdint>
#include <vector>

namespace plunge {

// Every solid of a frame in one draw: meshes are transformed on the CPU into one dynamic buffer,
// lit by the sun with a soft wrap, a sky-and-ground ambient and a shine highlight, then fogged.
class GlSolidPass {
public:
    GlSolidPass();
    ~GlSolidPass();
    GlSolidPass(const GlSolidPass&) = delete;
    GlSolidPass& operator=(const GlSolidPass&) = delete;

    // Starts a frame's batch.
    void Begin();
    void Add(const DrawMesh& mesh);
    // Draws the batch; returns the draw calls made.
    int Draw(const DrawCamera& camera, const DrawEnvironment& environment);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        std::array<std::uint8_t, 4> color;
        std::array<std::uint8_t, 4> shine;  // shine, the pattern's number, then unused
    };

    GlMeshCache _meshes;
    GlProgram _program;
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
};

}  // namespace plunge
