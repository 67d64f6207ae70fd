#pragma once

#include <memory>

namespace plunge {

class AnimatorController;
class Prefab;

// Builds the springboard asset: a clamped root segment and free segments joined by sprung
// hinges, the bend animator with "StartBend", the launch volume on its layer and the height
// label.
class BoardPrefab {
public:
    // Seconds the bend takes to reach full power.
    static constexpr float kBendTime = 1.0f;
    static constexpr int kSegmentCount = 4;

    // Fills an empty prefab.
    static void Build(Prefab& prefab);
    static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace plunge
