#include "app/ReplayGifFile.h"

#include "app/OutputFile.h"
#include "app/ReplayGif.h"
#include "app/TextFile.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"


namespace plunge {

namespace {

// The context only needs to exist: the pictures go to a framebuffer of their own.
constexpr int kContextSide = 16;

}  // namespace

ReplayGifFile::Written ReplayGifFile::Write(const GameSession::Inputs& inputs, const Replay& replay, const std::filesystem::path& out) {
    OutputFile::Check(out, "--out");
    std::string bytes;
    Written written;
    {
        const SdlGlContext context({.width = kContextSide, .height = kContextSide, .offscreen = true});
        SdlTtfGlyphs glyphs;
        ReplayGif gif(inputs, replay, glyphs);
        gif.Run();
        bytes = gif.Finish();
        written.pictures = gif.Pictures();
        written.frames = gif.Dive().Frame();
        written.outcome = gif.Dive().Outcome();
    }
    TextFile::Write(out, bytes, "--out");
    written.bytes = bytes.size();
    return written;
}

}  // namespace plunge
