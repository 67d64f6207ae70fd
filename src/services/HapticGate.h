#pragma once

#include "engine/reactive/ReactiveProperty.h"

namespace plunge {

class VibrationsHandler;

// Passes each haptic to the haptics player unless the player has switched haptics off.
class HapticGate {
public:
    // Both must outlive the gate.
    HapticGate(VibrationsHandler& vibrationsHandler, const ReactiveProperty<bool>& hapticDisabled)
        : _vibrationsHandler(&vibrationsHandler), _hapticDisabled(&hapticDisabled) {}

    void TriggerSelection();
    void TriggerSuccess();
    void TriggerLightImpact();
    void TriggerMediumImpact();
    void TriggerHeavyImpact();
    void TriggerFailure();
    void TriggerWarning();
    void TriggerDefault();

private:
    bool Open() const { return !_hapticDisabled->Value(); }

    VibrationsHandler* _vibrationsHandler;
    const ReactiveProperty<bool>* _hapticDisabled;
};

}  // namespace plunge
