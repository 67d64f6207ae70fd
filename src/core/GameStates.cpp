#include "core/GameStates.h"

// The names as the trace and the data files spell them.
namespace plunge {

const char* ToString(GameStates state) {
    switch (state) {
        case GameStates::GameLoading: return "GameLoading";
        case GameStates::Lobby: return "Lobby";
        case GameStates::InGame: return "InGame";
    }
    return "?";
}

}  // namespace plunge
