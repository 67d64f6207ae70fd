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

int DiveGif::Delay(int n) { return Start(n + 1) - Start(n); }

bool DiveGif::Advance() {
    if (_done) return false;
    bool goesOn = true;
    if (_pictures > 0) {
        for (int i = 0; i < kFramesPerPicture && goesOn; ++i) goesOn = _step();
    }
    _done = !goesOn || _pictures + 1 == kMostPictures;
    _source.Collect(_frame);
    _writer.AddFrame(_renderer.Draw(_frame), _done ? kLastPictureCentiseconds : Delay(_pictures));
    ++_pictures;
    return !_done;
}

}  // namespace plunge
