#include "engine/animation/PoseTrack.h"

#include <algorithm>

namespace plunge {

namespace {

template <typename Key>
struct Span {
    const Key* before;
    const Key* after;
    float fraction;  // 0 at `before`, 1 at `after`
};

// The keys around `time`; outside the keyed range both are the end key.
template <typename Key>
Span<Key> Around(const std::vector<Key>& keys, float time) {
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    if (next == keys.begin()) return {&keys.front(), &keys.front(), 0.0f};
    if (next == keys.end()) return {&keys.back(), &keys.back(), 0.0f};
    const Key& before = *(next - 1);
    const float length = next->time - before.time;
    return {&before, &*next, length > 0.0f ? (time - before.time) / length : 1.0f};
}

glm::vec3 SampleVec3(const std::vector<Vec3Key>& keys, float time) {
    const Span<Vec3Key> span = Around(keys, time);
    return glm::mix(span.before->value, span.after->value, span.fraction);
}

}  // namespace

glm::vec3 PoseTrack::SamplePosition(float time) const { return SampleVec3(position, time); }

glm::vec3 PoseTrack::SampleScale(float time) const { return SampleVec3(scale, time); }

glm::quat PoseTrack::SampleRotation(float time) const {
    const Span<RotationKey> span = Around(rotation, time);
    return glm::slerp(span.before->value, span.after->value, span.fraction);
}

}  // namespace plunge
