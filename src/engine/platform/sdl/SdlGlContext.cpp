/*
 * Brings up a window with a current OpenGL ES 3.0 context and takes both down in reverse order.
 * The constructor starts SDL's video subsystem, sets the GL attributes and calls Open up to twice,
 * first for a multisampled drawable, then for a plain one. Once the subsystem runs, a failure must
 * quit it before throwing, since the destructor does not run for an object whose constructor
 * threw.
 */
#include "engine/platform/sdl/SdlGlContext.h"

#include <SDL.h>
#include <stdexcept>

namespace plunge {

namespace {

[[noreturn]] void Refuse(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

constexpr int kDrawableSamples = 4;

}  // namespace

SdlGlContext::SdlGlContext(const Options& options) {
    // SDL picks its driver while the subsystem starts, so the hint has to come first.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Refuse("no video");
    // With no display SDL falls back to its offscreen driver by itself: a window no one can see.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    // The driver's name was copied into a string, so the message can still quote it after the
    // subsystem has quit.
    if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display (SDL found only its " + driver + " video driver)");
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before Open.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A multisampled drawable resolves at the swap, so drawing need not wait for the driver to
    // resolve a framebuffer of its own; where none is offered, a plain one.
    std::string error;
    for (int samples : {kDrawableSamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        if (Open(options, flags, error)) break;
    }
    if (!_context) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(error);
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Where the driver refuses to wait for the refresh, swaps are set not to wait at all.
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
}

bool SdlGlContext::Open(const Options& options, unsigned flags, std::string& error) {
    _window = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!_window) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        // The window goes too, so that the next attempt creates one with its own attributes; after
        // a failure both members are null again.
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    return true;
}

SdlGlContext::~SdlGlContext() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlGlContext::DrawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(_window, &width, nullptr);
    return width;
}

int SdlGlContext::DrawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(_window, nullptr, &height);
    return height;
}

void SdlGlContext::Swap() const { SDL_GL_SwapWindow(_window); }

std::string SdlGlContext::RendererName() const {
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, which needs the context to exist already.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kRenderer = 0x1F01;  // GL_RENDERER, without a GL header in this backend
    const unsigned char* name = getString ? getString(kRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace plunge
