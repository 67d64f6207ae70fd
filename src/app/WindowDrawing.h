#pragma once

#include "engine/render/DrawFrameSource.h"
#include "engine/render/GlyphSource.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace plunge {

class GameSession;
class World;

// What the window draws with: the fonts, the renderer on the window's GL context and the game's
// frame source (destroyed in the reverse order). The renderer or the source may be missing; then
// the window shows no picture and the game still plays.
struct WindowDrawing {
    std::unique_ptr<GlyphSource> glyphs;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<DrawFrameSource> source;

    // The game's own, made once the GL context is current and the scene is built.
    static WindowDrawing Compose(World& world, GameSession& session);
};

}  // namespace plunge
