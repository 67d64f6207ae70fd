#pragma once

#include "engine/render/DrawFrame.h"
#include "stages/StageData.h"

#include <vector>

namespace plunge {

// The designer's side view of a stage: an orthographic camera looking across the dive (the
// stage's forward runs left to right), framing the stand point, the board, the ring's two marks
// and the flight path with margins; the path and the marks drawn over the scene. What lies in
// front of everything framed is cut away, so scenery beside the stage does not hide it, and the
// fog is pushed past the picture.
class PreviewFrame {
public:
    // Turns `frame`, the scene as the game draws it with the stage on show and laid out for the
    // picture's size (`frame.screen`), into the preview; drops the interface.
    static void Compose(const StageData& stage, const std::vector<glm::vec3>& path, DrawFrame& frame);
};

}  // namespace plunge
