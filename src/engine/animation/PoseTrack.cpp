/*
 * Samples a channel by finding the two keys around a time and blending their values. A channel
 * needs at least one key before it is sampled, because SpanAround refers to its first or last key.
 */
#include "engine/animation/PoseTrack.h"

#include "engine/animation/KeyframeSpan.h"

namespace plunge {

namespace {

glm::vec3 SampleVec3(const std::vector<Vec3Key>& keys, float time) {
    const KeyframeSpan<Vec3Key> span = SpanAround(keys, time);
    return glm::mix(span.before->value, span.after->value, span.fraction);
}

}  // namespace

glm::vec3 PoseTrack::SamplePosition(float time) const { return SampleVec3(position, time); }

glm::vec3 PoseTrack::SampleScale(float time) const { return SampleVec3(scale, time); }

glm::quat PoseTrack::SampleRotation(float time) const {
    const KeyframeSpan<RotationKey> span = SpanAround(rotation, time);
    return glm::slerp(span.before->value, span.after->value, span.fraction);
}

}  // namespace plunge
