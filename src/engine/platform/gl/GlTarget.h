#pragma once

namespace plunge {

// The multisampled framebuffer the scene is drawn into. When the output (the default framebuffer,
// or one of the caller's for pictures) is multisampled itself, that one: it resolves at the swap,
// and drawing never waits for a resolve. Where it is not (not every window or driver offers it),
// a framebuffer of its own the size of the drawable, resolved into the output by a blit.
class GlTarget {
public:
    // Asks for 4 samples, fewer when the driver allows fewer. `output` is the framebuffer
    // resolved into, 0 for the drawable.
    explicit GlTarget(unsigned output = 0);
    ~GlTarget();
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    // Binds the target for drawing, reallocating it only when the drawable's size changed.
    void Bind(int width, int height);
    // Resolves the rectangle into the same rectangle of the default framebuffer (GL ES resolves
    // only between equal rectangles, which is why the target spans the whole drawable).
    void Resolve(int x, int y, int width, int height) const;
    int Samples() const { return _samples; }
    // Draws straight into the multisampled output.
    bool Direct() const { return _direct; }

private:
    void Release();

    unsigned _output = 0;
    int _samples = 0;
    bool _direct = false;
    int _width = 0;
    int _height = 0;
    unsigned _framebuffer = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
};

}  // namespace plunge
