/*
 * Turns a frame's billboards into camera-facing quads and draws them with one indexed call. Draw
 * decides the order, AppendQuad writes each quad into the shared vertex and index vectors, and
 * both are then uploaded whole. Quads blend in the order they were appended, so the sort has to
 * come before the filling. The vectors are cleared on each call but keep their capacity for the
 * next one.
 */
#include "engine/platform/gl/GlParticlePass.h"

#include "engine/platform/gl/GlBuffers.h"
#include "engine/platform/gl/GlSceneShading.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace plunge {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vCorner;
out float vAdditive;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vCorner = aCorner.xy;
    vAdditive = aCorner.z;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Premultiplied output: blending ONE, ONE_MINUS_SRC_ALPHA mixes, and with a small alpha the
// same blending mostly adds, so both kinds go in one draw.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec2 vCorner;
in float vAdditive;
in vec4 vColor;
out vec4 outColor;
void main() {
    float r = length(vCorner);
    float fog = FogAmount(vWorld);
    if (vAdditive > 0.5) {
        // Light glows from a hot middle with no edge. Squaring the colour keeps its strongest
        // channel and thins the weak ones, and a glow veils a part of what is behind it, so a
        // crowd of flames piles up orange to yellow even against a pale sky instead of white.
        float glow = max(1.0 - r * r, 0.0);
        glow *= glow * vColor.a * (1.0 - fog);
        outColor = vec4(vColor.rgb * vColor.rgb * glow * 0.8, glow * 0.3);
    } else {
        // A soft puff: solid in the middle, thinning well before its edge.
        float coverage = vColor.a * 0.85 * (1.0 - smoothstep(0.2, 1.0, r));
        outColor = vec4(mix(vColor.rgb, uFogColor, fog) * coverage, coverage);
    }
}
)";

// Room for every particle system at its limit at once, so no frame allocates when it shows more
// than any before it.
constexpr std::size_t kBillboardsReserved = 2048;

constexpr glm::vec2 kCorners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};

}  // namespace

// The shared GLSL goes ahead of kFragment because it declares uFogColor and FogAmount, which
// kFragment uses. The attribute locations must match the layout numbers in kVertex; the colour
// bytes are normalised, so 255 arrives as 1.0.
GlParticlePass::GlParticlePass()
    : _program("particle", kVertex, std::string(GlSceneShading::kFragmentGlsl) + kFragment),
      _array(sizeof(Vertex), {{0, 3, GL_FLOAT, false, offsetof(Vertex, position)},
                              {1, 3, GL_FLOAT, false, offsetof(Vertex, corner)},
                              {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)}}) {
    // Four corners and six indices a billboard: 8192 vertices and 12288 indices.
    _vertices.reserve(kBillboardsReserved * 4);
    _indices.reserve(kBillboardsReserved * 6);
    _farToNear.reserve(kBillboardsReserved);
}

// `right` and `up` must be unit length for the quad to measure `size` across. With size 2, half is
// 1 and corner (1, 1) lands at position + right + up.
void GlParticlePass::AppendQuad(const DrawBillboard& billboard, glm::vec3 right, glm::vec3 up) {
    // Read before the corners are pushed, so it is the index of this quad's first vertex.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const float half = billboard.size * 0.5f;
    for (glm::vec2 corner : kCorners) {
        _vertices.push_back({billboard.position + (right * corner.x + up * corner.y) * half,
                             {corner, billboard.additive ? 1.0f : 0.0f}, GlBuffers::Rgba8(billboard.color)});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. The second quad has base 4 and
    // gets 4, 5, 6, 4, 6, 7.
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + k);
}

int GlParticlePass::Draw(const std::vector<DrawBillboard>& billboards, const DrawCamera& camera,
                         const DrawEnvironment& environment) {
    if (billboards.empty()) return 0;
    // The view's rows are the camera's axes in the world.
    const glm::vec3 right{camera.view[0][0], camera.view[1][0], camera.view[2][0]};
    // glm indexes a matrix as [column][row], so holding the second index at 1 while the first runs
    // reads row 1.
    const glm::vec3 up{camera.view[0][1], camera.view[1][1], camera.view[2][1]};
    const glm::vec3 forward{camera.view[0][2], camera.view[1][2], camera.view[2][2]};
    _vertices.clear();
    _indices.clear();
    // Blended ones far to near so nearer smoke covers farther; added light needs no order.
    _farToNear.clear();
    for (std::size_t i = 0; i < billboards.size(); ++i) {
        // The camera's position is not subtracted: it would shift every depth by the same amount
        // and leave the order unchanged. The index is kept so the billboards themselves need not
        // move.
        if (!billboards[i].additive) _farToNear.push_back({glm::dot(billboards[i].position, forward), i});
    }
    std::sort(_farToNear.begin(), _farToNear.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, index] : _farToNear) AppendQuad(billboards[index], right, up);
    for (const DrawBillboard& billboard : billboards) {
        if (billboard.additive) AppendQuad(billboard, right, up);
    }

    _program.Use();
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(_program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    GlSceneShading::Apply(_program, camera, environment);
    _array.Bind();
    GlBuffers::Upload(GL_ARRAY_BUFFER, _array.VertexBuffer(), _vertices);
    GlBuffers::Upload(GL_ELEMENT_ARRAY_BUFFER, _array.IndexBuffer(), _indices);
    // With depth writes on, a quad's transparent rim would hide quads behind it that are drawn
    // later. The depth test itself stays as the caller set it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The colour is already multiplied by its coverage, hence GL_ONE. A full-glow additive
    // fragment with red 1 adds 0.8 and keeps 0.7 of the red behind it. The alpha factors leave the
    // target's alpha as it was.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return 1;
}

}  // namespace plunge
