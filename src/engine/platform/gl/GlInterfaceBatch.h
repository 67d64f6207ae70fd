#pragma once

#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/GlVertexArray.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plunge {

// How a quad's fragments are coloured.
enum class GlInterfaceMode { Sprite = 0, Plain = 1, Label = 2, Display = 3 };

struct GlInterfaceVertex {
    glm::vec4 position{0.0f, 0.0f, 0.0f, 1.0f};  // clip space
    glm::vec2 uv{0.0f};                          // in the sprite or the glyph atlas
    glm::vec2 local{0.0f};  // pixels from the element's centre, before its rotation: fill and corners
    glm::vec4 shape{0.0f};  // half size in pixels, corner radius, mode
    glm::vec2 arc{0.0f, 7.0f};  // radial fill: start and sweep, radians (a sweep past a turn is whole)
    std::uint32_t color = 0xFFFFFFFFu;  // RGBA8, straight alpha
};

using GlInterfaceQuad = std::array<GlInterfaceVertex, 4>;  // corners counter-clockwise

// Quads of every kind in one vertex buffer with one program that reads the sprite atlas (unit
// 0) and the glyph atlas (unit 1), so the interface draws in one call while quads keep their
// order. A full buffer draws what it holds and carries on. Allocates only when constructed.
class GlInterfaceBatch {
public:
    GlInterfaceBatch();
    GlInterfaceBatch(const GlInterfaceBatch&) = delete;
    GlInterfaceBatch& operator=(const GlInterfaceBatch&) = delete;

    // Binds the program and the buffers; the caller binds the atlases and sets blending.
    void Begin(glm::vec2 glyphTexel);
    void Add(const GlInterfaceQuad& quad);
    // Draws what is queued, one call.
    void Flush();
    int DrawCalls() const { return _drawCalls; }
    void ResetDrawCalls() { _drawCalls = 0; }

private:
    static constexpr int kMaxQuads = 4096;

    GlProgram _program;
    int _glyphTexel = -1;
    GlVertexArray _array;
    std::vector<GlInterfaceVertex> _vertices;
    int _drawCalls = 0;
};

}  // namespace plunge
