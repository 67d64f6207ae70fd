#pragma once

#include <string>

struct SDL_Window;

namespace plunge {

// An SDL window with an OpenGL ES 3.0 context made current on it: the surface every GL drawing
// goes to. Offscreen (SDL's offscreen video driver, EGL on Mesa) for tests and screenshots when
// no display is there. Holds SDL's video subsystem for its lifetime.
class SdlGlContext {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool visible = false;
        bool resizable = false;
        // Forces SDL's offscreen driver, for pictures without a display.
        bool offscreen = false;
        // Swaps wait for the display's refresh, where the driver allows it.
        bool vsync = false;
        const char* title = "plunge";
    };

    // Throws std::runtime_error saying what SDL refused (no display, no ES 3.0 context). Without
    // `offscreen`, SDL's own fall-back to its offscreen driver counts as no display.
    explicit SdlGlContext(const Options& options);
    ~SdlGlContext();
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    SDL_Window* Window() const { return _window; }
    // The drawable's size in pixels (larger than the window's on a high-DPI screen).
    int DrawableWidth() const;
    int DrawableHeight() const;
    void Swap() const;
    // The GL_RENDERER string, for reports ("llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string RendererName() const;

private:
    // Makes the window and its context with the attributes set; false, saying why, when refused.
    bool Open(const Options& options, unsigned flags, std::string& error);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace plunge
