#include "engine/platform/gl/GlRenderer.h"

#include <epoxy/gl.h>

namespace plunge {

namespace {

// The letterbox bars: near-black, a touch of blue so they read as the device's, not a fault.
constexpr float kBars[3] = {0.02f, 0.02f, 0.03f};

template <class Pass>
Pass& Made(std::unique_ptr<Pass>& pass) {
    if (!pass) pass = std::make_unique<Pass>();
    return *pass;
}

// An opaque plain image over the whole screen, drawn square: nothing of the world shows.
bool Covers(const DrawFrame& frame) {
    const glm::vec2 screen(frame.screen);
    for (const DrawUiElement& element : frame.interface) {
        if (element.kind != DrawUiElement::Kind::Image || !element.sprite.empty() || element.filled) continue;
        if (element.color.w < 1.0f || element.rotationDegrees != 0.0f) continue;
        if (glm::all(glm::lessThanEqual(element.rect.min, glm::vec2(0.0f))) &&
            glm::all(glm::greaterThanEqual(element.rect.Max(), screen))) {
            return true;
        }
    }
    return false;
}

}  // namespace

GlRenderer::GlRenderer(GlyphSource& glyphs, unsigned output) : _output(output), _target(output), _interface(glyphs) {}

void GlRenderer::Draw(const DrawFrame& frame, const DrawViewport& viewport) {
    _stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, _output);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, viewport.drawableWidth, viewport.drawableHeight);
    glClearColor(kBars[0], kBars[1], kBars[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A minimised window has nothing to draw into (and no framebuffer can be made that small).
    if (viewport.width <= 0 || viewport.height <= 0 || viewport.drawableWidth <= 0 || viewport.drawableHeight <= 0) return;

    _target.Bind(viewport.drawableWidth, viewport.drawableHeight);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    // Whatever the interface left on last frame, the scene starts opaque.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Solids and water are wound with (b - a) x (c - a) pointing out; in our left-handed space
    // that is clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const bool world = ShowsWorld(frame);
    if (world) DrawScene(frame);
    // Sprites and labels in the world are depth tested against the opaque scene, without writing it.
    _interface.DrawWorld(frame);
    if (world && !frame.billboards.empty()) {
        _stats.drawCalls += Made(_particles).Draw(frame.billboards, frame.camera, frame.environment);
    }
    if (world && !frame.ghosts.empty()) DrawGhosts(frame);
    if (world && !frame.paths.empty()) {
        _stats.drawCalls += Made(_paths).Draw(frame.paths, frame.camera, glm::vec2(viewport.width, viewport.height));
    }
    // The interface last, over everything, still multisampled.
    _interface.DrawInterface(frame, viewport);
    _stats.drawCalls += _interface.DrawCalls();

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    _target.Resolve(viewport.x, viewport.y, viewport.width, viewport.height);
}

bool GlRenderer::ShowsWorld(const DrawFrame& frame) {
    if (frame.camera == DrawCamera{}) return false;
    if (_coveredOnce || !Covers(frame)) return true;
    _coveredOnce = true;
    return false;
}

void GlRenderer::DrawScene(const DrawFrame& frame) {
    const DrawCamera& camera = frame.camera;
    const DrawEnvironment& environment = frame.environment;
    if (!frame.meshes.empty() || !frame.waters.empty()) {
        GlSolidPass& solids = Made(_solids);
        solids.Begin(camera);
        for (const DrawMesh& mesh : frame.meshes) solids.Add(mesh);
        for (const DrawWater& water : frame.waters) GlWaterPass::AddMarks(water, frame.time, solids);
        glEnable(GL_CULL_FACE);
        _stats.drawCalls += solids.Draw(camera, environment);
        for (const DrawWater& water : frame.waters) _stats.drawCalls += Made(_water).Draw(water, frame.time, camera, environment);
        glDisable(GL_CULL_FACE);
    }
    _stats.drawCalls += Made(_sky).Draw(camera, environment);
}

void GlRenderer::DrawGhosts(const DrawFrame& frame) {
    GlSolidPass& solids = Made(_solids);
    solids.Begin(frame.camera);
    for (const DrawMesh& mesh : frame.ghosts) solids.Add(mesh);
    glEnable(GL_CULL_FACE);
    _stats.drawCalls += solids.DrawSeeThrough(frame.camera, frame.environment);
    glDisable(GL_CULL_FACE);
}

std::vector<std::uint8_t> GlRenderer::ReadPixels(const DrawViewport& viewport) const {
    const auto width = static_cast<std::size_t>(viewport.width);
    const auto height = static_cast<std::size_t>(viewport.height);
    std::vector<std::uint8_t> pixels(width * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _output);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first.
    const std::size_t row = width * 4;
    for (std::size_t y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
    return pixels;
}

}  // namespace plunge
