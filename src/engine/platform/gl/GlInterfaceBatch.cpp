/*
 * Queues quads as vertices on the CPU and draws them together with one program, whose fragment
 * shader chooses its colouring by each quad's mode. The constructor uploads an index list that
 * never changes, so a flush sends only vertices. Begin has to come first, since it binds the
 * program and buffers that Flush uses without binding them again. Add then queues quads and
 * flushes by itself when room runs out; the caller ends with Flush, or the last quads stay queued.
 */
#include "engine/platform/gl/GlInterfaceBatch.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace plunge {

namespace {

// The mode travels as a float in aShape.w; adding 0.5 before the cut to int keeps 3.0 from
// becoming 2 through a rounding error. It is passed flat because an int can't be interpolated.
constexpr const char* kVertex = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aArc;
layout(location = 5) in vec4 aColor;
out vec2 vUv;
out vec2 vLocal;
out vec4 vShape;
out vec2 vArc;
out vec4 vColor;
flat out int vMode;
void main() {
    gl_Position = aPosition;
    vMode = int(aShape.w + 0.5);
    vUv = aUv;
    vLocal = aLocal;
    vShape = aShape;
    vArc = aArc;
    vColor = aColor;
}
)";

// Colours come out premultiplied. Text is a distance field: display text gets a dark outline of
// its own colour and a soft drop shadow so it reads over any sky; labels a lighter shadow.
constexpr const char* kFragment = R"(
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
uniform vec2 uGlyphTexel;
in vec2 vUv;
in vec2 vLocal;
in vec4 vShape;
in vec2 vArc;
in vec4 vColor;
flat in int vMode;
out vec4 fragColor;
const float kTurn = 6.2831853;
const float kOutline = 0.16;
const vec2 kShadowOffset = vec2(-2.5, -3.5);

float FillCoverage() {
    float sweep = abs(vArc.y);
    if (sweep >= kTurn) return 1.0;
    if (sweep <= 0.0001) return 0.0;
    float t = mod((vArc.y >= 0.0 ? 1.0 : -1.0) * (atan(vLocal.y, vLocal.x) - vArc.x), kTurn);
    float inside = t <= sweep ? min(t, sweep - t) : -min(t - sweep, kTurn - t);
    return clamp(inside * max(length(vLocal), 1.0) + 0.5, 0.0, 1.0);
}

float CornerCoverage() {
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    return clamp(0.5 - d, 0.0, 1.0);
}

// The mode is one per quad, so each branch (and the derivatives taken in it) is the same
// across a quad's fragments; each kind pays only for its own samples.
void main() {
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vMode == 0) {
        fragColor = texture(uSprites, vUv) * tint * FillCoverage();
        return;
    }
    if (vMode == 1) {
        fragColor = tint * CornerCoverage() * FillCoverage();
        return;
    }
    bool display = vMode == 3;
    float field = texture(uGlyphs, vUv).r;
    float shadowField = texture(uGlyphs, vUv + kShadowOffset * uGlyphTexel).r;
    float edge = max(fwidth(field), 0.002);
    float ink = clamp((field - 0.5) / edge + 0.5, 0.0, 1.0);
    float outline = display ? clamp((field - 0.5 + kOutline) / edge + 0.5, 0.0, 1.0) : 0.0;
    float reach = display ? kOutline : 0.0;
    float shadow = smoothstep(0.5 - reach - 0.22, 0.5 - reach + 0.08, shadowField) * (display ? 0.5 : 0.35);
    vec4 color = tint * ink;
    color += vec4(vColor.rgb * 0.28 * vColor.a, vColor.a) * outline * (1.0 - color.a);
    color += vec4(0.02, 0.03, 0.1, 1.0) * shadow * vColor.a * (1.0 - color.a);
    fragColor = color;
}
)";

}  // namespace

// The first number of each entry has to match a layout(location) in kVertex. Colour is the one
// normalised attribute: its four bytes reach the shader as 0..1 floats.
GlInterfaceBatch::GlInterfaceBatch()
    : _program("interface", kVertex, kFragment),
      _array(sizeof(GlInterfaceVertex), {{0, 4, GL_FLOAT, false, offsetof(GlInterfaceVertex, position)},
                                         {1, 2, GL_FLOAT, false, offsetof(GlInterfaceVertex, uv)},
                                         {2, 2, GL_FLOAT, false, offsetof(GlInterfaceVertex, local)},
                                         {3, 4, GL_FLOAT, false, offsetof(GlInterfaceVertex, shape)},
                                         {4, 2, GL_FLOAT, false, offsetof(GlInterfaceVertex, arc)},
                                         {5, 4, GL_UNSIGNED_BYTE, true, offsetof(GlInterfaceVertex, color)}}) {
    _glyphTexel = _program.Uniform("uGlyphTexel");
    // glUniform1i writes to the program in use, so this must come before the sampler units are
    // set. They stay with the program and need no setting per frame.
    _program.Use();
    glUniform1i(_program.Uniform("uSprites"), 0);
    glUniform1i(_program.Uniform("uGlyphs"), 1);
    // Room for 4096 * 4 = 16384 vertices. Add compares against this capacity, so the vector never
    // grows later.
    _vertices.reserve(static_cast<std::size_t>(kMaxQuads) * 4);
    std::vector<std::uint16_t> indices;
    indices.reserve(static_cast<std::size_t>(kMaxQuads) * 6);
    for (int quad = 0; quad < kMaxQuads; ++quad) {
        // The last quad starts at 4095 * 4 = 16380 and ends at 16383, well within 16 bits. Raising
        // kMaxQuads above 16384 would wrap the indices.
        const auto first = static_cast<std::uint16_t>(quad * 4);
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6 and 4,
        // 6, 7.
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
    _array.Bind();
    // The store is sized by the vector's capacity, so whatever Add lets in fits one upload.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.capacity() * sizeof(GlInterfaceVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // The element buffer binding belongs to the vertex array, so unbinding it keeps later buffer
    // code from replacing these indices.
    glBindVertexArray(0);
}

// Neither the queue nor the draw call count is reset here; the count has its own reset.
void GlInterfaceBatch::Begin(glm::vec2 glyphTexel) {
    _program.Use();
    glUniform2f(_glyphTexel, glyphTexel.x, glyphTexel.y);
    _array.Bind();
}

void GlInterfaceBatch::Add(const GlInterfaceQuad& quad) {
    // The check comes before the insert, so a quad is never split between two draws. The earlier
    // quads are drawn first, which keeps the overlap order.
    if (_vertices.size() + 4 > _vertices.capacity()) Flush();
    _vertices.insert(_vertices.end(), quad.begin(), quad.end());
}

void GlInterfaceBatch::Flush() {
    // An empty queue issues no draw and so adds nothing to the count.
    if (_vertices.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(_vertices.size() * sizeof(GlInterfaceVertex));
    // Orphaning the store lets the driver keep drawing from the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.capacity() * sizeof(GlInterfaceVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    // Only the used part is sent, though the store keeps its full size.
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _vertices.data());
    // Four vertices make six indices: 10 quads are 40 vertices and 60 indices. The null pointer
    // means offset 0 in the bound element buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    // Clearing keeps the capacity, on which Add's check depends.
    _vertices.clear();
}

}  // namespace plunge
