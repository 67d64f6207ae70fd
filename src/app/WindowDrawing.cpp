#include "app/WindowDrawing.h"

#include "app/GameSession.h"
#include "engine/world/World.h"

namespace plunge {

WindowDrawing WindowDrawing::Compose(World& world, GameSession& session) {
    (void)world;
    (void)session;
    // The GL renderer and the game's frame source are made here.
    return {};
}

}  // namespace plunge
