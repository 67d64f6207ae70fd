/*
 * Gives the scene a multisampled framebuffer to draw into and moves the result to the output. The
 * constructor decides once whether the output already has samples; after that Bind and Resolve
 * follow that choice. A frame calls Bind, draws, then calls Resolve, which blits from the
 * framebuffer Bind made. All of it needs the GL context current, the destructor included.
 */
#include "engine/platform/gl/GlTarget.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <stdexcept>
#include <string>

namespace plunge {

namespace {

constexpr int kWantedSamples = 4;

// GL ES resolves a multisampled buffer only into one of the same format.
GLenum OutputColorFormat(unsigned output) {
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    GLint alphaBits = 0;
    // The default framebuffer names its colour buffer GL_BACK, a framebuffer object names its own
    // GL_COLOR_ATTACHMENT0; the wrong name is a GL error and would leave alphaBits at 0.
    const GLenum attachment = output == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

GlTarget::GlTarget(unsigned output) : _output(output) {
    glBindFramebuffer(GL_FRAMEBUFFER, _output);
    GLint drawable = 0;
    // GL_SAMPLES describes the bound framebuffer, so the output has to be bound first.
    glGetIntegerv(GL_SAMPLES, &drawable);
    if (drawable > 0) {
        _direct = true;
        _samples = drawable;
        return;
    }
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    _samples = std::clamp(static_cast<int>(most), 0, kWantedSamples);
}

GlTarget::~GlTarget() { Release(); }

void GlTarget::Release() {
    // GL ignores the name 0 here, so this also works before the first Bind. Zeroing the names
    // afterwards makes a second call harmless and tells Bind to allocate.
    glDeleteRenderbuffers(1, &_depth);
    glDeleteRenderbuffers(1, &_color);
    glDeleteFramebuffers(1, &_framebuffer);
    _depth = _color = _framebuffer = 0;
}

void GlTarget::Bind(int width, int height) {
    if (_direct) {
        glBindFramebuffer(GL_FRAMEBUFFER, _output);
        return;
    }
    if (width != _width || height != _height || _framebuffer == 0) {
        Release();
        const GLenum format = OutputColorFormat(_output);
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_color);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, format, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
        // Asking for the format bound the output, so the new framebuffer must be bound before
        // anything is attached.
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            throw std::runtime_error("multisampled framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                                     " is incomplete (status " + std::to_string(status) + ")");
        }
        _width = width;
        _height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlTarget::Resolve(int x, int y, int width, int height) const {
    if (_direct) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _output);
    // Colour alone is copied; depth stays behind in the multisampled buffer.
    glBlitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the output bound for both reading and drawing, so what is drawn next lands on top of
    // the resolved picture.
    glBindFramebuffer(GL_FRAMEBUFFER, _output);
}

}  // namespace plunge
