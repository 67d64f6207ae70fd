/*
 * Samples a transform's world position, rotation and scale into one comparable value.
 */
#include "engine/physics/bullet/Pose.h"

#include "engine/scene/Transform.h"

namespace plunge {

Pose Pose::Of(const Transform& transform) {
    return {transform.Position(), transform.Rotation(), transform.LossyScale()};
}

}  // namespace plunge
