#include "app/ReplayGifFile.h"

#include "app/OutputFile.h"
#include "app/ReplayGif.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"
#include "engine/text/Quoted.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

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
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw std::runtime_error("--out: cannot write " + Quoted(out.string()) + ": " + std::strerror(errno));
    written.bytes = bytes.size();
    return written;
}

}  // namespace plunge
