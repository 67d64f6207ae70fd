#include "diver/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/World.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

struct Pair {
    int a;
    int b;
    bool touch;
};

class CollisionMatrix : public ::testing::TestWithParam<Pair> {};

TEST_P(CollisionMatrix, GivesEachLayerItsRole) {
    World world;
    PhysicsWorld physics(world);
    PhysicsLayers::Apply(physics);
    EXPECT_EQ(physics.GetLayerCollision(GetParam().a, GetParam().b), GetParam().touch)
        << GetParam().a << " with " << GetParam().b;
}

using L = PhysicsLayers;
INSTANTIATE_TEST_SUITE_P(Diver, CollisionMatrix,
    ::testing::Values(
        // The standing body rides the board and leaves the launch volume; its parts touch nothing.
        Pair{L::kDiverBody, L::kBoard, true}, Pair{L::kDiverBody, L::kLaunchVolume, true},
        Pair{L::kDiverStand, L::kBoard, false}, Pair{L::kDiverStand, L::kScenery, false},
        Pair{L::kDiverStand, L::kLaunchVolume, false}, Pair{L::kDiverStand, L::kGoalVolume, false},
        // Parts in flight crash on scenery and reach the goal and first-contact volumes.
        Pair{L::kFlight, L::kScenery, true}, Pair{L::kFlight, L::kGoalVolume, true},
        Pair{L::kFlight, L::kFirstContact, true}, Pair{L::kFlight, L::kWater, true},
        Pair{L::kFlight, L::kBoard, false}, Pair{L::kFlight, L::kLaunchVolume, false},
        Pair{L::kPastFirstContact, L::kScenery, true}, Pair{L::kPastFirstContact, L::kGoalVolume, true},
        // Splash cubes are kept off every trigger and every body.
        Pair{L::kSplashCube, L::kWater, false}, Pair{L::kSplashCube, L::kLaunchVolume, false},
        Pair{L::kSplashCube, L::kGoalVolume, false}, Pair{L::kSplashCube, L::kFirstContact, false},
        Pair{L::kSplashCube, L::kFlight, false}, Pair{L::kSplashCube, L::kPastFirstContact, false},
        Pair{L::kSplashCube, L::kSplashCube, false}, Pair{L::kSplashCube, L::kScenery, false}),
    [](const auto& info) { return "Layer" + test::ParamName(info.param.a) + "With" + test::ParamName(info.param.b); });

}  // namespace
}  // namespace plunge
