#pragma once

#include "engine/render/DrawFrame.h"

namespace plunge {

// Where in the drawable a frame goes, in drawable pixels from the bottom left: the letterboxed
// 9:16 view inside a window of any shape. The rest of the drawable is cleared to the bars' colour.
struct DrawViewport {
    int x = 0;
    int y = 0;
    int width = 1080;
    int height = 1920;
    int drawableWidth = 1080;
    int drawableHeight = 1920;
};

struct RenderStats {
    int drawCalls = 0;
};

// Draws a DrawFrame. The game never sees what draws it: the GL backend does on a window or
// offscreen, tests may record.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawFrame& frame, const DrawViewport& viewport) = 0;
    // What the last Draw cost.
    virtual RenderStats LastStats() const = 0;
};

}  // namespace plunge
