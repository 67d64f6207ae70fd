#pragma once

#include "app/DiveGif.h"
#include "app/GameSession.h"
#include "app/ReplayWorld.h"
#include "engine/platform/gif/GiflibWriter.h"
#include "engine/platform/gl/GlPictureRenderer.h"
#include "engine/render/DrawFrameSource.h"

#include <memory>
#include <string>

namespace plunge {

class GlyphSource;
struct Replay;

// A recorded dive made into an animated GIF (DiveGif): played in a world of its own
// (ReplayWorld), drawn as the window draws the game, on the GL context current when it is made
// (it makes none, so the command's offscreen one, a window's and a page's canvas's all serve).
// The replay command runs it to the end at once; a window adds a picture per display frame.
class ReplayGif {
public:
    // `inputs` and `glyphs` must outlive it. Throws ReplayError when the replay cannot be played
    // (a stage the catalogue lacks), std::runtime_error when the driver refuses the picture.
    ReplayGif(const GameSession::Inputs& inputs, const Replay& replay, GlyphSource& glyphs);

    // Adds the next picture; false once the last is in.
    bool Advance() { return _gif.Advance(); }
    // Adds every picture still to come.
    void Run();
    // The GIF's bytes, once Advance has said it was the last.
    std::string Finish() { return _writer.Finish(); }
    int Pictures() const { return _gif.Pictures(); }
    // The world the dive plays in: its frames and outcome so far.
    const ReplayWorld& Dive() const { return _world; }

private:
    ReplayWorld _world;
    std::unique_ptr<DrawFrameSource> _source;
    GlPictureRenderer _renderer;
    GiflibWriter _writer;
    DiveGif _gif;
};

}  // namespace plunge
