/*
 * Collects points between two trace events: "launch" opens the flight, "entry" closes it, and
 * AfterFrame adds points in between.
 */
#include "app/FlightRecorder.h"

#include "diver/Player.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"

namespace plunge {

void FlightRecorder::Begin(World& world, const GameScene&, const GameAssets&) {
    _world = &world;
    // Cleared so that a recorder used for another run starts afresh.
    _path.clear();
    _flying = false;
    _landed = false;
    world.GetTrace().AddListener([this](const TraceEvent& event) {
        // Only the first flight counts; later launches are ignored.
        if (_landed) return;
        if (event.kind == "launch") {
            _flying = true;
            Note();
        } else if (event.kind == "entry" && _flying) {
            // Noted at the event itself, since AfterFrame adds nothing once `_flying` is false.
            Note();
            _flying = false;
            _landed = true;
        }
    });
}

void FlightRecorder::AfterFrame(long long) {
    if (_flying) Note();
}

void FlightRecorder::Note() {
    for (const Player* player : _world->GetScene().FindAll<Player>(false)) {
        // A frame without a physics step leaves the body where it was: one point is enough.
        const glm::vec3 position = player->DisplayTrasform().Position();
        // Compared with the last point only, so a place passed again later is kept.
        if (_path.empty() || _path.back() != position) _path.push_back(position);
    }
}

}  // namespace plunge
