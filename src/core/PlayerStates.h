#pragma once

namespace plunge {

// The diver's state; the numbers are also the body's animation parameter "PlayerState".
enum class PlayerStates { Idle = 0, Crouch = 1, Jump = 2, Dive = 3, Roll = 4, Fail = 5, Success = 6 };

const char* ToString(PlayerStates state);

}  // namespace plunge
