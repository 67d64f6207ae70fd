/*
 * Turns the current state of the world into one DrawFrame for the renderer. Collect empties the
 * frame, fills in screen, time and lighting, then lets one collector add the world's items and
 * another the interface. The frame is reused between calls, which is why its lists are reserved
 * rather than rebuilt.
 */
#include "app/GameFrameSource.h"

#include "app/GameScene.h"
#include "app/LookTable.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "stages/Map.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"

namespace plunge {

GameFrameSource::GameFrameSource(World& world, const GameScene& scene, const LookTable& looks)
    : _world(world),
      _scene(scene),
      _looks(looks),
      _worldItems(world.GetScene(), *scene.stageManager),
      _interface(world.GetScene()) {}

const MapLook& GameFrameSource::LookOnShow() const {
    const Stage* stage = _scene.stageManager->ActiveStage();
    // Map 0's look stands in when no stage is active or the stage has no map, so a frame always
    // has an environment.
    return _looks.ForMap(stage != nullptr && stage->map != nullptr ? stage->map->idx : 0);
}

void GameFrameSource::Collect(DrawFrame& frame) {
    frame.Clear();
    // Room for the busiest frame up front (a no-op after the first), so no frame of an attempt
    // allocates when it shows more than any before it.
    frame.meshes.reserve(kMeshes);
    frame.waters.reserve(kWaters);
    frame.billboards.reserve(kBillboards);
    frame.sprites.reserve(kWorldItems);
    frame.labels.reserve(kWorldItems);
    frame.interface.reserve(kInterfaceElements);
    const Screen& screen = _world.GetScreen();
    frame.screen = glm::ivec2(screen.Width(), screen.Height());
    frame.time = _world.GetTime().Seconds();
    const MapLook& look = LookOnShow();
    frame.environment = look.environment;
    // The same pass that gathers the items returns the camera. When it finds none, the camera
    // keeps the values it had after Clear, and the interface is still collected.
    if (const Camera* camera = _worldItems.Collect(look, frame)) {
        frame.camera.view = camera->ViewMatrix();
        frame.camera.projection = camera->ProjectionMatrix();
        frame.camera.position = camera->GetTransform().Position();
        frame.camera.aspect = camera->Aspect();
    }
    _interface.Collect(frame.interface);
}

}  // namespace plunge
