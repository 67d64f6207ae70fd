#pragma once

#include "engine/haptics/HapticKind.h"

namespace plunge {

class Trace;

// The device's haptic feedback. Every request goes to the trace as `haptic` {kind} (with
// `strength` when below full), then to the backend; a device without haptics does nothing (there
// is no fall-back to a plain vibration). At strength 0 a request is neither traced nor played.
// A new backend (a phone's feedback generators, a controller's rumble) implements Play and, if
// it holds generators, OnPrepare and OnRelease. Main thread only.
class Haptics {
public:
    explicit Haptics(Trace& trace) : _trace(trace) {}
    virtual ~Haptics() = default;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void Trigger(HapticKind kind);
    // How strongly requests are felt, 0..1 (clamped); backends scale their pulses by it.
    float Strength() const { return _strength; }
    void SetStrength(float strength);
    // Readies the feedback generators so the first request is felt without delay.
    void Prepare() { OnPrepare(); }
    // Lets the generators go; a later request readies them again.
    void Release() { OnRelease(); }

protected:
    virtual void Play(HapticKind kind) = 0;
    virtual void OnPrepare() {}
    virtual void OnRelease() {}

private:
    Trace& _trace;
    float _strength = 1.0f;
};

}  // namespace plunge
