/*
 * Forwards each kind of haptic to the method of the same name while Open() is true. The switch is
 * read on every call, so a change applies from the next haptic, and one that comes while haptics
 * are off is dropped, not kept for later.
 */
#include "services/HapticGate.h"

#include "services/VibrationsHandler.h"

namespace plunge {

void HapticGate::TriggerSelection() {
    if (Open()) _vibrationsHandler->TriggerSelection();
}
void HapticGate::TriggerSuccess() {
    if (Open()) _vibrationsHandler->TriggerSuccess();
}
void HapticGate::TriggerLightImpact() {
    if (Open()) _vibrationsHandler->TriggerLightImpact();
}
void HapticGate::TriggerMediumImpact() {
    if (Open()) _vibrationsHandler->TriggerMediumImpact();
}
void HapticGate::TriggerHeavyImpact() {
    if (Open()) _vibrationsHandler->TriggerHeavyImpact();
}
void HapticGate::TriggerFailure() {
    if (Open()) _vibrationsHandler->TriggerFailure();
}
void HapticGate::TriggerWarning() {
    if (Open()) _vibrationsHandler->TriggerWarning();
}
void HapticGate::TriggerDefault() {
    if (Open()) _vibrationsHandler->TriggerDefault();
}

}  // namespace plunge
