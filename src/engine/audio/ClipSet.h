#pragma once

#include "engine/audio/AudioClip.h"

namespace plunge {

// The game's five sound effects, in the order of the designer's record.
struct ClipSet {
    AudioClip crouch;
    AudioClip flip;
    AudioClip enter;
    AudioClip crash;
    AudioClip jump;
};

}  // namespace plunge
