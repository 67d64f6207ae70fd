/*
 * Draws paths as lines of constant pixel width by projecting each segment on the CPU and widening
 * it into two triangles. Draw refills the vertex list on every call, so nothing but its capacity
 * carries over. The vertices are already in clip space, so the shaders need no uniforms. Depth
 * testing is off during the draw, which lets paths show through solids, and is switched on again
 * afterwards.
 */
#include "engine/platform/gl/GlPathPass.h"

#include "engine/platform/gl/GlBuffers.h"

#include <epoxy/gl.h>

namespace plunge {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = aClip;
}
)";

constexpr const char* kFragment = R"(
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

// Segments with an end this close to the eye plane or behind it are left out.
constexpr float kNearestW = 1e-3f;

}  // namespace

GlPathPass::GlPathPass()
    : _program("path", kVertex, kFragment),
      _array(sizeof(Vertex), {{0, 4, GL_FLOAT, false, offsetof(Vertex, clip)},
                              {1, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)}}) {}

int GlPathPass::Draw(const std::vector<DrawPath>& paths, const DrawCamera& camera, glm::vec2 viewportSize) {
    _vertices.clear();
    const glm::mat4 viewProjection = camera.projection * camera.view;
    for (const DrawPath& path : paths) {
        const Vertex style{{}, GlBuffers::Rgba8(path.color)};
        // Written as i + 1 < size because size - 1 would wrap on an empty path. A single point
        // draws nothing.
        for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
            const glm::vec4 a = viewProjection * glm::vec4(path.points[i], 1.0f);
            const glm::vec4 b = viewProjection * glm::vec4(path.points[i + 1], 1.0f);
            // Dividing by a w near zero or negative would throw the point far off or mirror it, so
            // the whole segment is dropped, not clipped.
            if (a.w < kNearestW || b.w < kNearestW) continue;
            // The segment's direction on screen in pixels, its normal scaled back to clip units;
            // each end reaches half a width further so bends show no notch.
            const glm::vec2 pixelsA = glm::vec2(a) / a.w * viewportSize;
            const glm::vec2 pixelsB = glm::vec2(b) / b.w * viewportSize;
            // Normalising a zero vector gives NaN, so coinciding ends take a fixed direction and
            // become a square dot.
            const glm::vec2 along = pixelsB == pixelsA ? glm::vec2(1.0f, 0.0f) : glm::normalize(pixelsB - pixelsA);
            // Normalised coordinates span 2 across the viewport, so width / viewportSize is half
            // the width. A 4 pixel line in 800 pixels gets 0.005, which is 2 pixels to each side.
            const glm::vec2 side = glm::vec2(-along.y, along.x) * path.width / viewportSize;
            const glm::vec2 reach = along * path.width / viewportSize;
            const auto at = [&style](glm::vec4 clip, glm::vec2 offset) {
                Vertex vertex = style;
                // Multiplying by w cancels the later perspective divide, keeping the width the
                // same at any distance.
                vertex.clip = clip + glm::vec4(offset * clip.w, 0.0f, 0.0f);
                return vertex;
            };
            const Vertex corners[4] = {at(a, -reach - side), at(a, -reach + side), at(b, reach + side), at(b, reach - side)};
            for (int k : {0, 1, 2, 0, 2, 3}) _vertices.push_back(corners[k]);
        }
    }
    if (_vertices.empty()) return 0;
    _program.Use();
    _array.Bind();
    GlBuffers::Upload(GL_ARRAY_BUFFER, _array.VertexBuffer(), _vertices);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    return 1;
}

}  // namespace plunge
