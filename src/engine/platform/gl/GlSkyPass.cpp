/*
 * Fills the background by running a sky shader over one triangle that covers the screen. The
 * vertex shader unprojects its corners onto the near and far planes to get view rays, and the
 * fragment shader turns a ray into sky colour plus a sun glow. Draw belongs after the opaque scene
 * has written its depth, and it leaves depth writes on and the test at GL_LESS, as the solid pass
 * does.
 */
#include "engine/platform/gl/GlSkyPass.h"

#include "engine/platform/gl/GlSceneShading.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace plunge {

namespace {

// The triangle comes from the vertex index alone, so the pass needs no buffer.
constexpr const char* kVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec3 vRay;
out vec4 outColor;
void main() {
    vec3 direction = normalize(vRay);
    float sun = max(dot(direction, -uSunDirection), 0.0);
    vec3 glow = uSunColor * (pow(sun, 400.0) * 0.6 + pow(sun, 12.0) * 0.12);
    outColor = vec4(SkyColor(direction) + glow, 1.0);
}
)";

}  // namespace

GlSkyPass::GlSkyPass() : _program("sky", kVertex, std::string(GlSceneShading::kFragmentGlsl) + kFragment) {
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &_vertexArray);
}

GlSkyPass::~GlSkyPass() { glDeleteVertexArrays(1, &_vertexArray); }

int GlSkyPass::Draw(const DrawCamera& camera, const DrawEnvironment& environment) {
    _program.Use();
    const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
    glUniformMatrix4fv(_program.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    GlSceneShading::Apply(_program, camera, environment);
    // At the far plane and tested against the scene, it shades only the pixels nothing covers.
    glDepthMask(GL_FALSE);
    // The triangle's depth is exactly 1, so GL_LESS would reject it against a buffer cleared to 1.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace plunge
