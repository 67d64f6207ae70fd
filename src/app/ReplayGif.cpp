/*
 * Plays a recorded dive in its own world and feeds it, step by step, to the GIF maker, which draws
 * and writes the pictures.
 */
#include "app/ReplayGif.h"

#include "app/GameFrameSource.h"

namespace plunge {

ReplayGif::ReplayGif(const GameSession::Inputs& inputs, const Replay& replay, GlyphSource& glyphs)
    : _world(inputs, replay),
      _source(std::make_unique<GameFrameSource>(_world.GetWorld(), _world.Session().Scene(), _world.Session().Assets().looks.table)),
      _renderer(glyphs, DiveGif::kWidth, DiveGif::kHeight),
      _writer(DiveGif::kWidth, DiveGif::kHeight),
      _gif(
          [this] {
              // Stepping before the test includes the step that finishes the dive.
              _world.Step();
              return !_world.Finished();
          },
          *_source, _renderer, _writer) {}

void ReplayGif::Run() {
    while (_gif.Advance()) {
    }
}

}  // namespace plunge
