#pragma once

#include "engine/platform/gl/GlMeshCache.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/GlVertexArray.h"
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
    GlSolidPass(const GlSolidPass&) = delete;
    GlSolidPass& operator=(const GlSolidPass&) = delete;

    // Starts a frame's batch.
    // Starts a batch seen through `camera`: solids wholly outside its view are left out.
    void Begin(const DrawCamera& camera);
    void Add(const DrawMesh& mesh);
    // Triangles in the batch so far.
    std::size_t Triangles() const { return _indices.size() / 3; }
    // Draws the batch; returns the draw calls made.
    int Draw(const DrawCamera& camera, const DrawEnvironment& environment);
    // Draws the batch see-through over what is drawn, with its colours' alpha: its depth first,
    // then its colours only where it is nearest, so parts that overlap show as one layer.
    int DrawSeeThrough(const DrawCamera& camera, const DrawEnvironment& environment);

private:
    // Uploads the batch and sets up the program and its arrays for drawing it.
    void Prepare(const DrawCamera& camera, const DrawEnvironment& environment);
    void DrawBatch() const;

    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        std::array<std::uint8_t, 4> color;
        std::array<std::uint8_t, 4> shine;  // shine, the pattern's number, then unused
    };

    GlMeshCache _meshes;
    glm::mat4 _viewProjection{1.0f};
    GlProgram _program;
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    GlVertexArray _array;
};

}  // namespace plunge
