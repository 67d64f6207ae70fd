#pragma once

#include "stages/ClearingScript.h"
#include "ui/screens/ReleaseTimes.h"

#include <string>

namespace plunge {

// The one line the lobby says about the last attempt's releases against the clearing windows:
// the crouch's release when it missed its window, else the dive pose's when there was one roll
// and it missed its own (that window holds with the clearing crouch, which this one was in).
class ReleaseHint {
public:
    static constexpr const char* kReleaseEarlier = "release a little earlier";
    static constexpr const char* kReleaseLater = "release a little later";
    static constexpr const char* kStraightenEarlier = "straighten a little earlier";
    static constexpr const char* kStraightenLater = "straighten a little later";

    // Empty when there is nothing to say: every release inside its window, or none measured.
    static std::string For(const ClearingScript& script, const ReleaseTimes& times);
};

}  // namespace plunge
