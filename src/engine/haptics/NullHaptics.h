#pragma once

#include "engine/haptics/Haptics.h"

namespace plunge {

// No haptics on this device (headless, or no controller that rumbles): requests are traced only.
class NullHaptics : public Haptics {
public:
    using Haptics::Haptics;

protected:
    void Play(HapticKind kind) override { (void)kind; }
};

}  // namespace plunge
