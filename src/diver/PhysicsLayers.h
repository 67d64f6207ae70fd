#pragma once

namespace plunge {

class PhysicsWorld;

// The physics layers of the diving scene and the collision matrix that gives them their roles.
class PhysicsLayers {
public:
    static constexpr int kScenery = 0;         // solid things a bad dive hits: edges, floors, platform
    static constexpr int kWater = 4;           // the scoring and splash water triggers
    static constexpr int kDiverBody = 8;       // the body's main sphere, standing capsule and foot
    static constexpr int kFlight = 9;          // body parts from the launch on
    static constexpr int kPastFirstContact = 10;  // body parts after the first-contact volume
    static constexpr int kLaunchVolume = 11;   // the board's launch volume
    static constexpr int kGoalVolume = 12;     // success needs every part in one of these
    static constexpr int kFirstContact = 14;   // first touch switches the main collider off
    static constexpr int kDiverStand = 15;     // body parts while standing: touch nothing
    // The springboard's segments: they carry the standing body; a part in flight passes
    // through them, so the board springing back never counts as a crash.
    static constexpr int kBoard = 16;
    static constexpr int kSplashCube = 17;     // splash cubes: touch nothing, never a trigger

    // Sets every pair that involves one of the layers above.
    static void Apply(PhysicsWorld& physics);
};

}  // namespace plunge
