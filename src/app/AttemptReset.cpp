/*
 * Reseeds the world's random stream on each InGame state it hears, with the given seed or else one
 * drawn from that same stream just before.
 */
#include "app/AttemptReset.h"

#include "core/GameManager.h"
#include "engine/world/World.h"

#include <limits>

namespace plunge {

void AttemptReset::Bind(GameManager& game) {
    _subscription = game.gameStateSubject.Subscribe([this](const GameStates& state) {
        if (state != GameStates::InGame) return;
        Random& random = _world.GetRandom();
        _seed = _given ? *_given : static_cast<std::uint32_t>(random.Range(0, std::numeric_limits<int>::max()));
        random.Seed(_seed);
    });
}

}  // namespace plunge
