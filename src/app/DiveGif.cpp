/*
 * Alternates between stepping the dive and drawing it, one picture per Advance. The writer runs
 * one picture behind the renderer, because a picture's delay depends on whether another follows
 * it.
 */
#include "app/DiveGif.h"

#include "engine/gif/GifWriter.h"
#include "engine/platform/gl/GlPictureRenderer.h"
#include "engine/render/DrawFrameSource.h"

namespace plunge {

namespace {

constexpr int kCentisecondsPerSecond = 100;

// When picture `n` starts, in whole centiseconds, rounded: the delays add up to the true time.
int Start(int n) { return (n * kCentisecondsPerSecond * 2 + DiveGif::kPicturesPerSecond) / (DiveGif::kPicturesPerSecond * 2); }

}  // namespace

DiveGif::DiveGif(Step step, DrawFrameSource& source, GlPictureRenderer& renderer, GifWriter& writer)
    : _step(std::move(step)), _source(source), _renderer(renderer), _writer(writer) {}

// Differences of rounded starts: pictures start at 0, 7, 13 and 20, so the delays run 7, 6, 7, and
// rounding never piles up.
int DiveGif::Delay(int n) { return Start(n + 1) - Start(n); }

bool DiveGif::Advance() {
    if (_done) return false;
    bool goesOn = _pictures < kMostPictures;
    if (_pictures > 0) {
        for (int i = 0; i < kFramesPerPicture && goesOn; ++i) goesOn = _step();
    }
    // The first call always draws, so a picture is pending here.
    if (!goesOn) {
        _writer.AddFrame(_pending, kLastPictureCentiseconds);
        _done = true;
        return false;
    }
    _source.Collect(_frame);
    std::vector<std::uint8_t> picture = _renderer.Draw(_frame);
    // The pending picture is the one before this, hence the index less one.
    if (_pictures > 0) _writer.AddFrame(_pending, Delay(_pictures - 1));
    _pending = std::move(picture);
    ++_pictures;
    return true;
}

}  // namespace plunge
