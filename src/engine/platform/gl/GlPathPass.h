#pragma once

#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/GlVertexArray.h"
#include "engine/render/DrawFrame.h"

#include <array>
#include <cstdint>
#include <vector>

namespace plunge {

// Paths as lines of a width in pixels over the scene: each segment becomes a quad in clip space
// on the CPU (GL ES draws no wide lines), all paths in one draw.
class GlPathPass {
public:
    GlPathPass();
    GlPathPass(const GlPathPass&) = delete;
    GlPathPass& operator=(const GlPathPass&) = delete;

    // `viewportSize` is in pixels. Returns the draw calls made.
    int Draw(const std::vector<DrawPath>& paths, const DrawCamera& camera, glm::vec2 viewportSize);

private:
    struct Vertex {
        glm::vec4 clip;
        std::array<std::uint8_t, 4> color;
    };

    GlProgram _program;
    std::vector<Vertex> _vertices;
    GlVertexArray _array;
};

}  // namespace plunge
