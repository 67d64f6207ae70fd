#pragma once

namespace plunge {

// The game's top-level state, pushed on GameManager's game-state stream.
enum class GameStates { GameLoading = 0, Lobby = 1, InGame = 2 };

const char* ToString(GameStates state);

}  // namespace plunge
