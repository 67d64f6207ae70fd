#include "engine/platform/gl/GlSolidPass.h"

#include "engine/platform/gl/GlBuffers.h"
#include "engine/platform/gl/GlSceneShading.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace plunge {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShine;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vShine;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vColor = aColor;
    vShine = aShine;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vShine;
out vec4 outColor;
// Light colours in full sun roll off towards white instead of clipping flat.
vec3 Shoulder(vec3 c) {
    const float knee = 0.9;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + over / (1.0 + over / (1.0 - knee));
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 toSun = -uSunDirection;
    // Wrapped Lambert: the terminator is soft and shaded sides keep some shape.
    float wrap = 0.3;
    float diffuse = max((dot(n, toSun) + wrap) / (1.0 + wrap), 0.0);
    // Sky light from above, a dimmer bounce from below.
    vec3 ambient = mix(uAmbient * 0.7, mix(uAmbient, uSkyTop, 0.35) * 1.1, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uEye - vWorld);
    float highlight = pow(max(dot(n, normalize(toSun + toEye)), 0.0), mix(8.0, 96.0, vShine));
    vec3 lit = vColor.rgb * (ambient + uSunColor * diffuse * 0.75) + uSunColor * highlight * vShine * 0.6;
    outColor = vec4(ApplyFog(Shoulder(lit), vWorld), vColor.a);
}
)";

// Whether all eight corners of the box lie beyond one plane of the clip volume: then nothing of
// what the box holds can reach a pixel.
bool OutsideView(const glm::mat4& toClip, glm::vec3 min, glm::vec3 max) {
    int beyond[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
        const glm::vec4 clip = toClip * glm::vec4(at, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            beyond[axis * 2] += clip[axis] < -clip.w;
            beyond[axis * 2 + 1] += clip[axis] > clip.w;
        }
    }
    for (int count : beyond) {
        if (count == 8) return true;
    }
    return false;
}

}  // namespace

GlSolidPass::GlSolidPass()
    : _program("solid", kVertex, std::string(GlSceneShading::kFragmentGlsl) + kFragment) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, shine)));
    glBindVertexArray(0);
}

GlSolidPass::~GlSolidPass() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlSolidPass::Begin(const DrawCamera& camera) {
    _viewProjection = camera.projection * camera.view;
    _vertices.clear();
    _indices.clear();
}

void GlSolidPass::Add(const DrawMesh& mesh) {
    const MeshGeometry& geometry = _meshes.Find(mesh);
    if (OutsideView(_viewProjection * mesh.model, geometry.boundsMin, geometry.boundsMax)) return;
    // Normals go through the inverse transpose so scaled solids keep them square to the surface.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(mesh.model)));
    const Vertex style{{}, {}, GlBuffers::Rgba8(mesh.color),
                       GlBuffers::Rgba8(glm::vec4(mesh.shine, 0.0f, 0.0f, 0.0f))};
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (const MeshVertex& source : geometry.vertices) {
        Vertex& vertex = _vertices.emplace_back(style);
        vertex.position = glm::vec3(mesh.model * glm::vec4(source.position, 1.0f));
        vertex.normal = normalMatrix * source.normal;
    }
    for (std::uint16_t index : geometry.indices) _indices.push_back(base + index);
}

int GlSolidPass::Draw(const DrawCamera& camera, const DrawEnvironment& environment) {
    if (_indices.empty()) return 0;
    _program.Use();
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(_program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    GlSceneShading::Apply(_program, camera, environment);
    glBindVertexArray(_vertexArray);
    GlBuffers::Upload(GL_ARRAY_BUFFER, _vertexBuffer, _vertices);
    GlBuffers::Upload(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer, _indices);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return 1;
}

}  // namespace plunge
