#pragma once

#include <glm/glm.hpp>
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
    static constexpr int kSegmentCount = 2;
    static constexpr float kSegmentLength = 2.0f;
    // The tip's drop: the joints share this bend at full power.
    static constexpr float kFullBendDegrees = 24.0f;
    // The board is built around where the diver's body stands, which is the board's origin
    // (stand point = board position): the top of the tip segment lies this far from it.
    static constexpr glm::vec3 kTipTop{0.0f, -0.9f, 0.45f};
    // Just below the standing feet, down past the fully bent tip: the crouch carries the feet
    // into it and the board's spring throws them out of its top, which launches.
    static constexpr glm::vec3 kLaunchVolumeCenter{0.0f, -1.605f, 0.0f};
    static constexpr glm::vec3 kLaunchVolumeSize{1.2f, 1.2f, 1.2f};

    // Fills an empty prefab.
    static void Build(Prefab& prefab);
    static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace plunge
