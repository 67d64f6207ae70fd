#pragma once

#include "engine/haptics/Haptics.h"

namespace plunge {

// Haptics as the phone's vibration through navigator.vibrate, one pulse as long as the kind's
// rumble (RumblePattern); the browser sets the strength. Where the browser has no vibration
// (desktops, Safari), requests are traced and nothing is felt.
class WebVibration : public Haptics {
public:
    explicit WebVibration(Trace& trace);

    bool Available() const { return _available; }

protected:
    void Play(HapticKind kind) override;

private:
    bool _available;
};

}  // namespace plunge
