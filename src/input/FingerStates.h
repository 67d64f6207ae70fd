#pragma once

namespace plunge {

// What the touch input last saw of the finger.
enum class FingerStates { None = 0, FingerDown = 1, FingerUp = 2 };

const char* ToString(FingerStates state);

}  // namespace plunge
