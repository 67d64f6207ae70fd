#pragma once

namespace plunge {

// An integer holds its value; a trigger stays set until a transition consumes it or it is reset.
enum class AnimatorParameterType { Int, Trigger };

}  // namespace plunge
