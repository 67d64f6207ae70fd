#pragma once

namespace plunge {

// The sounds, haptics and analytics events the flow controller triggers, named as the service
// hub names them. Implemented where the game is composed, by handing each call to the hub at
// the same moment.
class GameFeedback {
public:
    virtual ~GameFeedback() = default;

    virtual void PlayCrouchSound() = 0;
    virtual void PlayJumpSound() = 0;
    virtual void PlayFlipSound() = 0;
    virtual void TriggerSelection() = 0;
    virtual void TriggerSuccess() = 0;
    virtual void TriggerLightImpact() = 0;
    virtual void TriggerHeavyImpact() = 0;
    // "GameTry" and "ClearStage" for stage index `stage`.
    virtual void FBGameTryLog(int stage) = 0;
    virtual void FBClearStageLog(int stage) = 0;
    virtual void ShowRateUs() = 0;
};

}  // namespace plunge
