#include "engine/physics/bullet/Pose.h"

#include "engine/scene/Transform.h"

namespace plunge {

Pose Pose::Of(const Transform& transform) {
    Pose pose{transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
    for (const Transform* parent = transform.Parent(); parent != nullptr; parent = parent->Parent()) {
        pose.position = parent->LocalPosition() + parent->LocalRotation() * (parent->LocalScale() * pose.position);
        pose.rotation = parent->LocalRotation() * pose.rotation;
        pose.scale = parent->LocalScale() * pose.scale;
    }
    return pose;
}

}  // namespace plunge
