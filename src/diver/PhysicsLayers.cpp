/*
 * Rebuilds the collision matrix for the diving layers in two passes: every pair holding one of
 * them is switched off, then the listed pairs are switched on. Pairs in which neither layer is a
 * diving layer keep the setting they had.
 */
#include "diver/PhysicsLayers.h"

#include "engine/physics/PhysicsWorld.h"

#include <array>
#include <utility>

namespace plunge {

namespace {
constexpr int kLayerCount = 32;

// A new layer has to be added here too, or its unlisted pairs keep their earlier settings.
constexpr std::array kOwnLayers{PhysicsLayers::kScenery, PhysicsLayers::kWater, PhysicsLayers::kDiverBody,
    PhysicsLayers::kFlight, PhysicsLayers::kPastFirstContact, PhysicsLayers::kLaunchVolume,
    PhysicsLayers::kGoalVolume, PhysicsLayers::kFirstContact, PhysicsLayers::kDiverStand, PhysicsLayers::kBoard,
    PhysicsLayers::kSplashCube};

// Every pair that touches; all other pairs with one of the layers above do not.
constexpr std::array<std::pair<int, int>, 12> kTouching{{
    {PhysicsLayers::kDiverBody, PhysicsLayers::kScenery},
    {PhysicsLayers::kDiverBody, PhysicsLayers::kWater},
    {PhysicsLayers::kDiverBody, PhysicsLayers::kLaunchVolume},
    {PhysicsLayers::kDiverBody, PhysicsLayers::kBoard},
    {PhysicsLayers::kFlight, PhysicsLayers::kScenery},
    {PhysicsLayers::kFlight, PhysicsLayers::kWater},
    {PhysicsLayers::kFlight, PhysicsLayers::kGoalVolume},
    {PhysicsLayers::kFlight, PhysicsLayers::kFirstContact},
    {PhysicsLayers::kPastFirstContact, PhysicsLayers::kScenery},
    {PhysicsLayers::kPastFirstContact, PhysicsLayers::kWater},
    {PhysicsLayers::kPastFirstContact, PhysicsLayers::kGoalVolume},
    {PhysicsLayers::kPastFirstContact, PhysicsLayers::kFirstContact},
}};
}  // namespace

void PhysicsLayers::Apply(PhysicsWorld& physics) {
    // Clearing has to come first, because it would wipe the touching pairs. It runs over all 32
    // partners, so it also covers layers that have no name here.
    for (const int own : kOwnLayers) {
        for (int other = 0; other < kLayerCount; ++other) physics.SetLayerCollision(own, other, false);
    }
    for (const auto& [a, b] : kTouching) physics.SetLayerCollision(a, b, true);
}

}  // namespace plunge
