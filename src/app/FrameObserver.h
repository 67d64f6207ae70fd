#pragma once

namespace plunge {

class World;
struct GameAssets;
struct GameScene;

// Watches a headless run from outside the game, between logic frames: screenshots, the solver's
// flight path. It reads the world and must change nothing in it, so the trace stays the same.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // The scene is built and the world booted, before the first frame.
    virtual void Begin(World& world, const GameScene& scene, const GameAssets& assets) = 0;
    // After the logic of `frame` (counted from 1, 1/60 s of run clock each).
    virtual void AfterFrame(long long frame) = 0;
};

}  // namespace plunge
