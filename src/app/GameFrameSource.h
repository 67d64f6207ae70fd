#pragma once

#include "app/InterfaceCollector.h"
#include "app/WorldCollector.h"
#include "engine/render/DrawFrameSource.h"

namespace plunge {

class LookTable;
class World;
struct GameScene;

// What the game shows now, as a DrawFrame: the main camera, the light of the map on show, the
// world's solids, water, particles, sprites and labels, and the interface on top. Collect after
// a logic frame; texts and sprite names in the frame are views into the scene's components.
class GameFrameSource : public DrawFrameSource {
public:
    // All three must outlive the source.
    GameFrameSource(World& world, const GameScene& scene, const LookTable& looks);

    void Collect(DrawFrame& frame) override;

private:
    const MapLook& LookOnShow() const;

    World& _world;
    const GameScene& _scene;
    const LookTable& _looks;
    WorldCollector _worldItems;
    InterfaceCollector _interface;
};

}  // namespace plunge
