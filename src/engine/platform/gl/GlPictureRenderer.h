#pragma once

#include "engine/platform/gl/GlRenderer.h"

#include <cstdint>
#include <vector>

namespace plunge {

// Draws frames into a picture of its own, off the display, on whatever GL context is current when
// it is made (a window's between two display frames, a page's canvas, an offscreen one): a colour
// framebuffer of the picture's size and a renderer resolving into it. The drawable is never
// touched, so a window shows nothing of it. Needs that context current for its whole life.
class GlPictureRenderer {
public:
    // Throws std::runtime_error when the driver refuses the framebuffer.
    GlPictureRenderer(GlyphSource& glyphs, int width, int height);
    ~GlPictureRenderer();
    GlPictureRenderer(const GlPictureRenderer&) = delete;
    GlPictureRenderer& operator=(const GlPictureRenderer&) = delete;

    // Draws `frame` over the whole picture; its RGBA8 pixels, top row first.
    std::vector<std::uint8_t> Draw(const DrawFrame& frame);
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    // Makes the framebuffer, before the renderer, which reads its format.
    static unsigned MakeFramebuffer(int width, int height, unsigned& color);

    int _width;
    int _height;
    unsigned _color = 0;
    unsigned _framebuffer;
    GlRenderer _renderer;
};

}  // namespace plunge
