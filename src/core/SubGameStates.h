#pragma once

namespace plunge {

// The state of one attempt, pushed on GameManager's sub-state stream. Loading is never pushed.
enum class SubGameStates { None = 0, Loading = 1, InGame_Play = 2, InGame_Success = 3, InGame_Fail = 4, InGame_Retry = 5 };

const char* ToString(SubGameStates state);

}  // namespace plunge
