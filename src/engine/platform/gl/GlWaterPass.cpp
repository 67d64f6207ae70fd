/*
 * Draws water from a single grid built at construction and reused for each DrawWater, with
 * position, size and colours passed as uniforms. The vertex stage lifts the grid by the long
 * waves, and the fragment stage evaluates the same wave table again for its normals, so shape and
 * shading move together. A goal's marks take another path: AddMarks hands them to the solid pass
 * as spheres. Both paths wrap time through WaveTime.
 */
#include "engine/platform/gl/GlWaterPass.h"

#include "engine/platform/gl/GlSceneShading.h"
#include "engine/platform/gl/GlSolidPass.h"

#include <cmath>
#include <cstdint>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

namespace plunge {

namespace {

// 49 vertices a side make 2401, which fits the 16-bit indices; the limit is 255 cells, or 65536
// vertices.
constexpr int kGridCells = 48;  // a side; fine ripples come from the fragment shader
// Game time wraps before it reaches the shader so sines keep their precision in long sessions.
constexpr double kWavePeriod = 6283.185307;
// Furthest a mark moves up or down from its resting height, in world units.
constexpr float kMarkBob = 0.03f;

// Travelling waves shared by both stages: xy direction times wave number, z amplitude, w speed.
// The vertex shader lifts the grid by the first three; the last two only ripple the shading.
constexpr const char* kWaves = R"(
uniform float uTime;
const vec4 kWaves[5] = vec4[5](vec4(0.9, 0.45, 0.05, 1.3), vec4(-0.4, 1.1, 0.035, 1.7), vec4(1.9, -1.3, 0.015, 2.6),
                               vec4(4.1, 2.3, 0.012, 4.0), vec4(-3.2, 5.3, 0.008, 5.1));
// Height, then its slope in x and z; `ripples` scales the two small waves.
vec3 Waves(vec2 p, float ripples) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 5; ++i) {
        float amplitude = kWaves[i].z * (i < 3 ? 1.0 : ripples);
        float phase = dot(kWaves[i].xy, p) + uTime * kWaves[i].w;
        sum.x += amplitude * sin(phase);
        sum.yz += amplitude * cos(phase) * kWaves[i].xy;
    }
    return sum;
}
// The height alone, of the three waves that lift the grid: what Waves(p, 0.0).x gives, for the
// vertex stage, whose every vertex the driver may shade on the calling thread.
float Swell(vec2 p) {
    float height = 0.0;
    for (int i = 0; i < 3; ++i) height += kWaves[i].z * sin(dot(kWaves[i].xy, p) + uTime * kWaves[i].w);
    return height;
}
)";

// The grid runs from -0.5 to 0.5, so uCenter is the middle of the water and uSize its full extent.
// The swell is sampled at world positions, not grid ones, so stretching the grid does not stretch
// the waves.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aGrid;
uniform mat4 uViewProjection;
uniform vec3 uCenter;
uniform vec2 uSize;
out vec3 vWorld;
void main() {
    vec3 world = uCenter + vec3(aGrid.x * uSize.x, 0.0, aGrid.y * uSize.y);
    world.y += Swell(world.xz);
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec3 vWorld;
out vec4 outColor;
uniform vec4 uColor;
uniform vec4 uDeepColor;
uniform bool uGoal;
uniform vec3 uRingCenter;
uniform float uRingRadius;
uniform float uRingWidth;
uniform vec4 uRingColor;
uniform vec4 uFoamColor;
void main() {
    // Far off, waves finer than a pixel would shimmer: the ripples go, then the swell calms.
    float away = distance(vWorld, uEye);
    vec3 wave = Waves(vWorld.xz, 1.0 - smoothstep(15.0, 50.0, away));
    vec2 slope = wave.yz * mix(1.0, 0.25, smoothstep(30.0, 120.0, away));
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 toEye = normalize(uEye - vWorld);
    vec3 toSun = -uSunDirection;
    float facing = max(dot(n, toEye), 0.0);
    // Looking down shows the depth; at grazing angles the water mirrors the sky.
    float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
    vec3 body = mix(uColor.rgb, uDeepColor.rgb, facing * 0.6) * (0.8 + 0.4 * max(dot(n, toSun), 0.0));
    vec3 mirrored = reflect(-toEye, n);
    vec3 color = mix(body, SkyColor(mirrored), fresnel * 0.85);
    color += uSunColor * pow(max(dot(mirrored, toSun), 0.0), 300.0) * 1.5;
    if (uGoal) {
        vec2 offset = vWorld.xz - uRingCenter.xz;
        float across = length(offset) - uRingRadius;
        float soft = fwidth(across);
        float band = 1.0 - smoothstep(uRingWidth * 0.5 - soft, uRingWidth * 0.5 + soft, abs(across));
        // Foam thins away from the ring and breaks up as it turns, slowly, with the waves.
        float angle = atan(offset.y, offset.x);
        float breakup = 0.65 + 0.35 * sin(angle * 11.0 + uTime * 0.7) * sin(angle * 7.0 - uTime * 0.5 + across * 6.0);
        float foam = (1.0 - smoothstep(0.0, uRingWidth * 3.0, abs(across))) * breakup;
        color = mix(color, uFoamColor.rgb, clamp(foam * 0.75, 0.0, 1.0));
        color = mix(color, uRingColor.rgb, band);
    }
    outColor = vec4(ApplyFog(color, vWorld), 1.0);
}
)";

// The period is 1000 full turns, so a speed with at most three decimals completes whole turns in
// it and the wrap does not show: 1.3 gives 1300 turns, 0.7 gives 700. A finer speed would make the
// water jump at each wrap. The remainder is taken in double, before the narrowing to float loses
// digits.
float WaveTime(double time) { return static_cast<float>(std::fmod(time, kWavePeriod)); }

}  // namespace

// Waves and Swell have to be declared before the stage that calls them, hence the order of the
// strings. The one attribute, at location 0, matches aGrid in the vertex shader.
GlWaterPass::GlWaterPass()
    : _program("water", std::string(kWaves) + kVertex,
               std::string(GlSceneShading::kFragmentGlsl) + kWaves + kFragment),
      _array(sizeof(glm::vec2), {{0, 2, GL_FLOAT, false, 0}}) {
    std::vector<glm::vec2> grid;
    std::vector<std::uint16_t> indices;
    constexpr int side = kGridCells + 1;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            // Column 0 lands at -0.5, column 24 at 0 and column 48 at 0.5.
            grid.emplace_back(static_cast<float>(i) / kGridCells - 0.5f, static_cast<float>(j) / kGridCells - 0.5f);
        }
    }
    // Wound like the solids: (b - a) x (c - a) points up, out of the water.
    for (int j = 0; j < kGridCells; ++j) {
        for (int i = 0; i < kGridCells; ++i) {
            // Vertices lie row by row, 49 to a row, so a + side is the neighbour one step along z.
            // The first cell gives the triangles 0, 49, 50 and 0, 50, 1.
            const int a = j * side + i;
            for (int k : {a, a + side, a + side + 1, a, a + side + 1, a + 1}) indices.push_back(static_cast<std::uint16_t>(k));
        }
    }
    // 48 x 48 cells of 6 indices: 13824.
    _indexCount = static_cast<int>(indices.size());
    // Binds the index buffer as well, through the array, so both uploads below reach this pass's
    // own buffers.
    _array.Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(glm::vec2)), grid.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// The program must be in use before the uniforms are set, since glUniform calls write to the
// current one. Ring and foam values are sent for plain water too; the shader reads them only when
// uGoal is set.
int GlWaterPass::Draw(const DrawWater& water, double time, const DrawCamera& camera, const DrawEnvironment& environment) {
    _program.Use();
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(_program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    GlSceneShading::Apply(_program, camera, environment);
    glUniform1f(_program.Uniform("uTime"), WaveTime(time));
    glUniform3fv(_program.Uniform("uCenter"), 1, glm::value_ptr(water.center));
    glUniform2fv(_program.Uniform("uSize"), 1, glm::value_ptr(water.size));
    glUniform4fv(_program.Uniform("uColor"), 1, glm::value_ptr(water.color));
    glUniform4fv(_program.Uniform("uDeepColor"), 1, glm::value_ptr(water.deepColor));
    glUniform1i(_program.Uniform("uGoal"), water.goal ? 1 : 0);
    glUniform3fv(_program.Uniform("uRingCenter"), 1, glm::value_ptr(water.ringCenter));
    glUniform1f(_program.Uniform("uRingRadius"), water.ringRadius);
    glUniform1f(_program.Uniform("uRingWidth"), water.ringWidth);
    glUniform4fv(_program.Uniform("uRingColor"), 1, glm::value_ptr(water.ringColor));
    glUniform4fv(_program.Uniform("uFoamColor"), 1, glm::value_ptr(water.foamColor));
    _array.Bind();
    // With an index buffer bound, the last argument is an offset into it, so nullptr means from
    // the first index.
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    return 1;
}

void GlWaterPass::AddMarks(const DrawWater& water, double time, GlSolidPass& solids) {
    if (!water.goal) return;
    for (int i = 0; i < 2; ++i) {
        DrawMesh mark;
        mark.kind = MeshKind::Sphere;
        mark.radius = water.ringWidth;
        // The second mark runs 2 radians ahead, so the two do not rise and fall together. Doubling
        // the wrapped time still gives whole turns over the period, so the marks do not jump
        // either.
        const float bob = kMarkBob * std::sin(WaveTime(time) * 2.0f + static_cast<float>(i) * 2.0f);
        mark.model = glm::translate(glm::mat4(1.0f), water.marks[i] + glm::vec3(0.0f, bob, 0.0f));
        // A quarter of the way to opaque white; alpha is mixed along with the colour.
        mark.color = glm::mix(water.ringColor, glm::vec4(1.0f), 0.25f);
        mark.shine = 0.6f;
        // Floats stand out from the water in their own colour whichever way the sun comes.
        mark.pattern = MeshPattern::Glow;
        solids.Add(mark);
    }
}

}  // namespace plunge
