/*
 * Adds a trace listener that stores the clock's phase once; later InGame events find _phase set
 * and leave it alone.
 */
#include "app/PressPhase.h"

#include "engine/trace/Trace.h"
#include "engine/world/World.h"

namespace plunge {

void PressPhase::Begin(World& world, const GameScene&, const GameAssets&) {
    World* seen = &world;
    // The listener keeps plain pointers to this observer and the world, so both must last while
    // events can arrive.
    world.GetTrace().AddListener([this, seen](const TraceEvent& event) {
        if (_phase || event.kind != "game_state" || event.fields["value"] != TraceValue("InGame")) return;
        _phase = seen->GetTime().FixedStepPhase();
    });
}

}  // namespace plunge
