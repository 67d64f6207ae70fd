#include "engine/physics/bullet/PairTracker.h"

#include <gtest/gtest.h>

#include <map>

namespace plunge {
namespace {

// A pair touching at several points is reported with its first point, whatever the standard
// library's sort does with equal keys (libstdc++ and libc++ order them differently).
TEST(PairTracker, APairBeganAtSeveralPointsKeepsItsFirst) {
    PairTracker tracker;
    std::map<std::uint64_t, float> first;
    std::uint32_t state = 7u;
    for (int i = 0; i < 60; ++i) {
        state = state * 1664525u + 1013904223u;
        const std::uint64_t key = PairEntry::Key(0, 1 + static_cast<int>(state >> 29));
        first.try_emplace(key, static_cast<float>(i));
        tracker.Add(PairEntry{key, glm::vec3(static_cast<float>(i), 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)});
    }
    std::map<std::uint64_t, float> began;
    tracker.Finish([&](const PairEntry& entry) { began.emplace(entry.key, entry.point.x); }, [](const PairEntry&) {});
    EXPECT_EQ(began, first);
}

}  // namespace
}  // namespace plunge
