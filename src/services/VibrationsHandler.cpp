/*
 * Turns each trigger into a request for one HapticKind on the injected haptics object, and keeps
 * no state beyond that pointer, so Inject has to run before Awake or any trigger.
 */
#include "services/VibrationsHandler.h"

#include "engine/haptics/Haptics.h"
#include "engine/scene/Resolver.h"

namespace plunge {

void VibrationsHandler::Inject(Resolver& resolver) { resolver.Get(_haptics); }

// Prepared here so that the first trigger does not have to wait for it.
void VibrationsHandler::Awake() { _haptics->Prepare(); }

void VibrationsHandler::OnDisable() { _haptics->Release(); }

// Sets the level on the shared object, not per call, so the triggers below pass only a kind.
void VibrationsHandler::SetStrength(float strength) { _haptics->SetStrength(strength); }

void VibrationsHandler::TriggerDefault() { _haptics->Trigger(HapticKind::Default); }
void VibrationsHandler::TriggerVibrate() { _haptics->Trigger(HapticKind::Vibrate); }
void VibrationsHandler::TriggerSelection() { _haptics->Trigger(HapticKind::Selection); }
void VibrationsHandler::TriggerSuccess() { _haptics->Trigger(HapticKind::Success); }
void VibrationsHandler::TriggerWarning() { _haptics->Trigger(HapticKind::Warning); }
void VibrationsHandler::TriggerFailure() { _haptics->Trigger(HapticKind::Failure); }
void VibrationsHandler::TriggerLightImpact() { _haptics->Trigger(HapticKind::Light); }
void VibrationsHandler::TriggerMediumImpact() { _haptics->Trigger(HapticKind::Medium); }
void VibrationsHandler::TriggerHeavyImpact() { _haptics->Trigger(HapticKind::Heavy); }

}  // namespace plunge
