#include "core/PlayerStates.h"

// The names as the trace and the data files spell them.
namespace plunge {

const char* ToString(PlayerStates state) {
    switch (state) {
        case PlayerStates::Idle: return "Idle";
        case PlayerStates::Crouch: return "Crouch";
        case PlayerStates::Jump: return "Jump";
        case PlayerStates::Dive: return "Dive";
        case PlayerStates::Roll: return "Roll";
        case PlayerStates::Fail: return "Fail";
        case PlayerStates::Success: return "Success";
    }
    return "?";
}

}  // namespace plunge
