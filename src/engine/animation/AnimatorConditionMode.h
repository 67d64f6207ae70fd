#pragma once

namespace plunge {

// How a transition condition reads its parameter. If is for triggers (set / not set); the
// others compare an integer parameter with the condition's threshold.
enum class AnimatorConditionMode { If, Equals, NotEquals, Greater, Less };

}  // namespace plunge
