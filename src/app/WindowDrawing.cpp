/*
 * Builds the window's drawing parts in order of need: the renderer is constructed on the glyphs,
 * and the frame source on the session's scene and looks.
 */
#include "app/WindowDrawing.h"

#include "app/GameFrameSource.h"
#include "app/GameSession.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"

namespace plunge {

WindowDrawing WindowDrawing::Compose(World& world, GameSession& session) {
    WindowDrawing drawing;
    drawing.glyphs = std::make_unique<SdlTtfGlyphs>();
    drawing.renderer = std::make_unique<GlRenderer>(*drawing.glyphs);
    drawing.source = std::make_unique<GameFrameSource>(world, session.Scene(), session.Assets().looks.table);
    return drawing;
}

}  // namespace plunge
