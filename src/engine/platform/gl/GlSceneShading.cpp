/*
 * Holds the GLSL for light, sky and fog, and fills in its uniforms. The names in the string and in
 * Apply must stay equal, since a mismatch sets nothing and raises no error.
 */
#include "engine/platform/gl/GlSceneShading.h"

#include "engine/platform/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace plunge {

// SkyColor expects a unit direction: sin 35° x 1.75 is about 1. At t = 0.5 the mix is already
// 0.75, and directions below the horizon clamp to uSkyBottom.
const char* const GlSceneShading::kFragmentGlsl = R"(
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

// The horizon's colour easing into the top colour, reached 35 degrees up.
vec3 SkyColor(vec3 direction) {
    float t = clamp(direction.y * 1.75, 0.0, 1.0);
    return mix(uSkyBottom, uSkyTop, t * (2.0 - t));
}

// 0 before the fog starts, 1 where it hides everything.
float FogAmount(vec3 world) { return smoothstep(uFogRange.x, uFogRange.y, distance(world, uEye)); }

vec3 ApplyFog(vec3 color, vec3 world) { return mix(color, uFogColor, FogAmount(world)); }
)";

void GlSceneShading::Apply(const GlProgram& program, const DrawCamera& camera, const DrawEnvironment& environment) {
    const auto set = [&program](const char* name, glm::vec3 value) {
        glUniform3fv(program.Uniform(name), 1, glm::value_ptr(value));
    };
    set("uEye", camera.position);
    set("uSunDirection", glm::normalize(environment.sunDirection));
    set("uSunColor", environment.sunColor);
    set("uAmbient", environment.ambient);
    set("uSkyTop", environment.skyTop);
    set("uSkyBottom", environment.skyBottom);
    set("uFogColor", environment.fogColor);
    // The start must be below the end, or smoothstep is undefined. With 10 and 30, a distance of
    // 20 gives 0.5.
    glUniform2f(program.Uniform("uFogRange"), environment.fogStart, environment.fogEnd);
}

}  // namespace plunge
