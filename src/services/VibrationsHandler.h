#pragma once

#include "engine/scene/Component.h"

namespace plunge {

class Haptics;

// Asks the haptics library for one haptic of a kind; a device without haptics plays nothing
// (no plain-vibration fall-back). Holds the feedback generators from creation until disabled.
// Every operation may be overridden.
class VibrationsHandler : public Component {
public:
    void Inject(Resolver& resolver) override;

    // A hook for showing what the device supports; changes nothing the game uses.
    virtual void DisplayInformation() {}
    // The engine's plain device vibration.
    virtual void TriggerDefault();
    // The haptics library's plain vibration.
    virtual void TriggerVibrate();
    virtual void TriggerSelection();
    virtual void TriggerSuccess();
    virtual void TriggerWarning();
    virtual void TriggerFailure();
    virtual void TriggerLightImpact();
    virtual void TriggerMediumImpact();
    virtual void TriggerHeavyImpact();
    // 0..1 of every haptic's strength; 0 plays none.
    void SetStrength(float strength);

protected:
    void Awake() override;
    void Start() override { DisplayInformation(); }
    void OnDisable() override;

private:
    Haptics* _haptics = nullptr;
};

}  // namespace plunge
