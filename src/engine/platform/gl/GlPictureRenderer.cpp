/*
 * Renders a frame into a colour renderbuffer of its own and returns the pixels. The framebuffer is
 * made first, the renderer is told to output to it, and Draw renders and then reads back from the
 * same rectangle.
 */
#include "engine/platform/gl/GlPictureRenderer.h"

#include <epoxy/gl.h>
#include <stdexcept>
#include <string>

namespace plunge {

unsigned GlPictureRenderer::MakeFramebuffer(int width, int height, unsigned& color) {
    GLuint framebuffer = 0;
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbound before the status is acted on, so the throwing path leaves framebuffer 0 bound too.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // A constructor that throws never reaches its destructor, so both objects are freed here.
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
        throw std::runtime_error("picture framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is incomplete (status " + std::to_string(status) + ")");
    }
    return framebuffer;
}

// Relies on the members' declaration order: _color is zeroed first, then filled in by
// MakeFramebuffer. Declared after _framebuffer, it would be zeroed again and the renderbuffer's
// name lost.
GlPictureRenderer::GlPictureRenderer(GlyphSource& glyphs, int width, int height)
    : _width(width), _height(height), _framebuffer(MakeFramebuffer(width, height, _color)), _renderer(glyphs, _framebuffer) {}

GlPictureRenderer::~GlPictureRenderer() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
}

std::vector<std::uint8_t> GlPictureRenderer::Draw(const DrawFrame& frame) {
    const DrawViewport whole{0, 0, _width, _height, _width, _height};
    _renderer.Draw(frame, whole);
    std::vector<std::uint8_t> pixels = _renderer.ReadPixels(whole);
    // The window's renderer binds its own at its next frame; leave the drawable bound meanwhile.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace plunge
