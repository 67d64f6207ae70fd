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
    // A stage's boxes, the board and the diver; every particle system at its limit at once;
    // the interface with a result panel, an ad and the gauge's sparks.
    static constexpr std::size_t kMeshes = 256;
    static constexpr std::size_t kWaters = 8;
    static constexpr std::size_t kBillboards = 2048;
    static constexpr std::size_t kWorldItems = 16;
    static constexpr std::size_t kInterfaceElements = 512;

    const MapLook& LookOnShow() const;

    World& _world;
    const GameScene& _scene;
    const LookTable& _looks;
    WorldCollector _worldItems;
    InterfaceCollector _interface;
};

}  // namespace plunge
