#pragma once

#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/GlVertexArray.h"
#include "engine/render/DrawFrame.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace plunge {

// Particles as soft round quads facing the camera, built on the CPU into one buffer: the
// alpha-blended ones first, then the additive ones, in one draw, depth tested, writing no depth.
class GlParticlePass {
public:
    GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    // Returns the draw calls made.
    int Draw(const std::vector<DrawBillboard>& billboards, const DrawCamera& camera, const DrawEnvironment& environment);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 corner;  // -1..1 across the quad; z is 1 for additive
        std::array<std::uint8_t, 4> color;
    };

    void AppendQuad(const DrawBillboard& billboard, glm::vec3 right, glm::vec3 up);

    GlProgram _program;
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<std::pair<float, std::size_t>> _farToNear;  // depth along the view, billboard
    GlVertexArray _array;
};

}  // namespace plunge
