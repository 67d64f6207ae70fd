#pragma once

#include <algorithm>
#include <vector>

namespace plunge {

// The two keys around `time` in keys sorted by their `time` field, and how far between them.
template <typename Key>
struct KeyframeSpan {
    const Key* before;
    const Key* after;
    float fraction;  // 0 at `before`, 1 at `after`
};

// Outside the keyed range both keys are the end key. `keys` must not be empty.
template <typename Key>
KeyframeSpan<Key> SpanAround(const std::vector<Key>& keys, float time) {
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    if (next == keys.begin()) return {&keys.front(), &keys.front(), 0.0f};
    if (next == keys.end()) return {&keys.back(), &keys.back(), 0.0f};
    const Key& before = *(next - 1);
    const float length = next->time - before.time;
    return {&before, &*next, length > 0.0f ? (time - before.time) / length : 1.0f};
}

}  // namespace plunge
