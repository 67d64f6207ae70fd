#pragma once

#include "engine/render/DrawFrame.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace plunge {

class DrawFrameSource;
class GifWriter;
class GlPictureRenderer;

// A dive drawn into an animated GIF, 15 pictures a second of game time: steps the dive's own
// world, and every fourth logic frame draws what it shows into the picture renderer (which works
// on the GL context current when it was made: the core makes no context). One picture at a
// time, so a window can spread the work over its display frames.
class DiveGif {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;
    static constexpr int kPicturesPerSecond = 15;
    // Logic frames (1/60 s) from one picture to the next.
    static constexpr int kFramesPerPicture = 4;
    // The last picture stays this long before the GIF starts over.
    static constexpr int kLastPictureCentiseconds = 100;
    // However long a dive would go on, the GIF stops here.
    static constexpr int kMostPictures = 20 * kPicturesPerSecond;

    // Plays one logic frame of the dive; false once the dive is over (what that frame shows, a
    // result screen say, is left out).
    using Step = std::function<bool()>;

    DiveGif(Step step, DrawFrameSource& source, GlPictureRenderer& renderer, GifWriter& writer);

    // Draws the next picture: the first shows the dive as it stands (before its first press), each
    // next one four logic frames on. Each is added to the GIF as the next is drawn, so the last can
    // stay longer. False once the dive is over and the last picture is added.
    bool Advance();
    bool Done() const { return _done; }
    int Pictures() const { return _pictures; }
    // The delay of picture `n` (from 0) in centiseconds, so that every 15 pictures take 1 s.
    static int Delay(int n);

private:
    Step _step;
    DrawFrameSource& _source;
    GlPictureRenderer& _renderer;
    GifWriter& _writer;
    DrawFrame _frame;
    std::vector<std::uint8_t> _pending;  // the last picture drawn, not yet added
    int _pictures = 0;
    bool _done = false;
};

}  // namespace plunge
