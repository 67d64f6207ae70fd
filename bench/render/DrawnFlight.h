#pragma once

#include "app/GameFrameSource.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"
#include "game/HeadlessGame.h"

#include <cstdint>

namespace plunge::bench {

// The real game drawn as the window draws it, on an offscreen 540 x 960 context: each Frame is
// one logic frame, the frame collected, the shown frame interpolated between the last two and
// drawn (the window loop's work but the swap). Between frames it keeps an attempt in flight,
// starting the next one once the diver is down.
class DrawnFlight {
public:
    DrawnFlight();

    // Plays, untimed, until the diver is in the air with the finger down (rolling).
    void ToFlight();
    // One drawn frame of flight; after it the diver may have landed.
    void Frame();
    // Waits for the driver to finish what Frame asked of it, by reading one pixel.
    void Finish();

    GlRenderer& Renderer() { return _renderer; }
    HeadlessGame& Game() { return _game; }
    std::uint64_t LastAllocations() const { return _allocations; }
    // Where the last Frame's time went, in seconds.
    struct Phases {
        double logic = 0.0;
        double collect = 0.0;  // and interpolate
        double draw = 0.0;
    };
    const Phases& LastPhases() const { return _phases; }

    static constexpr DrawViewport kView{0, 0, 540, 960, 540, 960};

private:
    // Mesa's EGL wants a runtime folder, set before the context is made.
    struct RuntimeFolder {
        RuntimeFolder();
    };

    RuntimeFolder _folder;
    SdlGlContext _context{{.width = 540, .height = 960, .offscreen = true}};
    SdlTtfGlyphs _glyphs;
    GlRenderer _renderer{_glyphs};
    HeadlessGame _game;
    GameFrameSource _source;
    DrawFrame _previous;
    DrawFrame _current;
    DrawFrame _shown;
    Phases _phases;
    std::uint64_t _allocations = 0;  // by the last Frame, the driver's own mallocs aside
};

// The process's resident memory now, in bytes (VmRSS).
std::uint64_t ResidentBytes();

}  // namespace plunge::bench
