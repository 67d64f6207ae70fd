/*
 * Gathers a frame's meshes into one CPU-side batch of world-space vertices and draws it with a
 * single program. Begin empties the batch and fixes the culling camera, Add appends the meshes
 * that camera may see, and Draw or DrawSeeThrough uploads the result. The matrix kept by Begin
 * serves culling only; drawing takes its own from the camera it is given, so both calls need the
 * same camera or solids go missing at the edges of the view.
 */
#include "engine/platform/gl/GlSolidPass.h"

#include "engine/platform/gl/GlBuffers.h"
#include "engine/platform/gl/GlSceneShading.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace plunge {

namespace {

// Positions arrive in world space already, so there is no model matrix here. The pattern comes in
// as a normalised byte and is turned back into a whole number: 3 is read as 3/255, and 3/255 * 255
// + 0.5 truncates to 3. It is flat because a pattern number must not be interpolated.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aStyle;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vShine;
flat out int vPattern;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vColor = aColor;
    vShine = aStyle.x;
    vPattern = int(aStyle.y * 255.0 + 0.5);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Shoulder leaves values up to 0.9 alone and bends the rest towards 1 without reaching it: 1.0 is
// 0.1 over the knee, which becomes 0.1 / (1 + 1) = 0.05, giving 0.95. Fog is applied after it, so
// the fog colour is not bent.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vShine;
flat in int vPattern;
out vec4 outColor;
// Light colours in full sun roll off towards white instead of clipping flat.
vec3 Shoulder(vec3 c) {
    const float knee = 0.9;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + over / (1.0 + over / (1.0 - knee));
}
// 1 on a line every `pitch` metres along both axes of `p`, 0 between, smoothed over a pixel;
// lines thinner than a pixel fade out instead of shimmering.
float Grid(vec2 p, float pitch, float width) {
    vec2 d = abs(fract(p / pitch + 0.5) - 0.5) * pitch;
    vec2 aa = fwidth(p) + 1e-4;
    vec2 line = (1.0 - smoothstep(vec2(width) - aa, vec2(width) + aa, d)) * (1.0 - smoothstep(width, width * 4.0, aa));
    return max(line.x, line.y);
}
// How much a pattern darkens the paint here: grout between tiles on the sides (the top stays
// plain, a coping), broad soft bands across the top.
float PatternShade(vec3 n) {
    if (vPattern == 1) {
        if (abs(n.y) > 0.5) return 1.0;
        vec2 face = abs(n.x) > abs(n.z) ? vWorld.zy : vWorld.xy;
        return 1.0 - 0.18 * Grid(face, 0.6, 0.025);
    }
    if (vPattern == 2) {
        if (n.y < 0.5) return 1.0;
        float band = smoothstep(0.35, 0.65, abs(fract(vWorld.x / 3.0) - 0.5) * 2.0);
        return 0.93 + 0.07 * band;
    }
    return 1.0;
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 toSun = -uSunDirection;
    vec3 toEye = normalize(uEye - vWorld);
    // Wrapped Lambert: the terminator is soft and shaded sides keep some shape.
    float wrap = 0.35;
    float diffuse = max((dot(n, toSun) + wrap) / (1.0 + wrap), 0.0);
    // Sky light from above, a dimmer bounce from below; with the sun a top face shows about its
    // own paint, a side away from the sun about half of it: three clear tones per solid.
    vec3 ambient = mix(uAmbient * 0.6, mix(uAmbient, uSkyTop, 0.3), n.y * 0.5 + 0.5) * 0.85;
    // A little of the horizon's light along the outline lifts figures off what is behind them.
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * 0.3;
    float highlight = pow(max(dot(n, normalize(toSun + toEye)), 0.0), mix(8.0, 96.0, vShine));
    vec3 paint = vColor.rgb * PatternShade(n);
    vec3 lit = paint * (ambient + uSunColor * diffuse * 0.62) + uSkyBottom * rim * paint
               + uSunColor * highlight * vShine * 0.5;
    // Spray glows with the light it scatters: bright from every side, only a little shaded.
    if (vPattern == 3) lit = mix(paint, lit, 0.3) + uSunColor * highlight * 0.3;
    outColor = vec4(ApplyFog(Shoulder(lit), vWorld), vColor.a);
}
)";

// Whether all eight corners of the box lie beyond one plane of the clip volume: then nothing of
// what the box holds can reach a pixel.
bool OutsideView(const glm::mat4& toClip, glm::vec3 min, glm::vec3 max) {
    // Two counters per axis, one for the low plane and one for the high plane, of the corners
    // lying beyond it.
    int beyond[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose min or max per axis: 5 is binary 101, so max x, min y,
        // max z.
        const glm::vec3 at{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
        const glm::vec4 clip = toClip * glm::vec4(at, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // Comparing with w instead of dividing by it keeps the test right for corners behind
            // the eye, where w is negative and a division would flip the sign.
            beyond[axis * 2] += clip[axis] < -clip.w;
            beyond[axis * 2 + 1] += clip[axis] > clip.w;
        }
    }
    // One plane must have all eight. A box whose corners are split between planes is kept even if
    // it misses the view, which costs some vertices but drops nothing visible.
    for (int count : beyond) {
        if (count == 8) return true;
    }
    return false;
}

}  // namespace

// The locations and component counts have to match the inputs declared in kVertex. Location 3
// reads the first two bytes of `shine`, the shine and the pattern, as one vec2.
GlSolidPass::GlSolidPass()
    : _program("solid", kVertex, std::string(GlSceneShading::kFragmentGlsl) + kFragment),
      _array(sizeof(Vertex), {{0, 3, GL_FLOAT, false, offsetof(Vertex, position)},
                              {1, 3, GL_FLOAT, false, offsetof(Vertex, normal)},
                              {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)},
                              {3, 2, GL_UNSIGNED_BYTE, true, offsetof(Vertex, shine)}}) {}

// Clearing the vectors keeps their capacity, so later frames refill the same memory.
void GlSolidPass::Begin(const DrawCamera& camera) {
    _viewProjection = camera.projection * camera.view;
    _vertices.clear();
    _indices.clear();
}

void GlSolidPass::Add(const DrawMesh& mesh) {
    const MeshGeometry& geometry = _meshes.Find(mesh);
    // The bounds are in the mesh's own space, so the model matrix is part of the product.
    if (OutsideView(_viewProjection * mesh.model, geometry.boundsMin, geometry.boundsMax)) return;
    // Normals go through the inverse transpose so scaled solids keep them square to the surface.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(mesh.model)));
    // Colour, shine and pattern are the same for the whole mesh, so they are packed once and
    // copied into its vertices. The pattern's number has to fit in a byte.
    const Vertex style{{}, {}, GlBuffers::Rgba8(mesh.color),
                       {GlBuffers::Rgba8(glm::vec4(mesh.shine))[0], static_cast<std::uint8_t>(mesh.pattern), 0, 0}};
    // A mesh's indices count from its own first vertex. If 24 vertices are already in the batch,
    // its index 0 becomes 24. The sum is 32 bits wide, so the batch can outgrow the 16-bit range
    // of a single mesh.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (const MeshVertex& source : geometry.vertices) {
        Vertex& vertex = _vertices.emplace_back(style);
        vertex.position = glm::vec3(mesh.model * glm::vec4(source.position, 1.0f));
        // Scaling may change the normal's length; the fragment shader normalises it.
        vertex.normal = normalMatrix * source.normal;
    }
    for (std::uint16_t index : geometry.indices) _indices.push_back(base + index);
}

void GlSolidPass::Prepare(const DrawCamera& camera, const DrawEnvironment& environment) {
    _program.Use();
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(_program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    GlSceneShading::Apply(_program, camera, environment);
    // The index buffer binding is part of the vertex array's state, so the array is bound before
    // the uploads.
    _array.Bind();
    GlBuffers::Upload(GL_ARRAY_BUFFER, _array.VertexBuffer(), _vertices);
    GlBuffers::Upload(GL_ELEMENT_ARRAY_BUFFER, _array.IndexBuffer(), _indices);
}

void GlSolidPass::DrawBatch() const {
    // With an index buffer bound, the null pointer means an offset of zero into it, so Prepare has
    // to come first.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, nullptr);
}

int GlSolidPass::Draw(const DrawCamera& camera, const DrawEnvironment& environment) {
    if (_indices.empty()) return 0;
    Prepare(camera, environment);
    DrawBatch();
    glBindVertexArray(0);
    return 1;
}

int GlSolidPass::DrawSeeThrough(const DrawCamera& camera, const DrawEnvironment& environment) {
    if (_indices.empty()) return 0;
    Prepare(camera, environment);
    // First pass: depth only. It relies on depth writes being on and the test at GL_LESS on entry.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawBatch();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Only the nearest surface of the figure blends in; the target's alpha stays opaque.
    glDepthMask(GL_FALSE);
    // The second pass yields the same depths as the first, so GL_LESS would reject every fragment;
    // GL_LEQUAL lets the nearest surface through.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    DrawBatch();
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return 2;
}

}  // namespace plunge
