#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"

#include <string>

namespace plunge {

class Analytics;
class AttributionClient;
class AudioHandler;
class DataManager;
class GameManager;
class MaxMediation;
class UrlOpener;
class VibrationsHandler;
enum class GameStates;

// The game's one way out to ads, analytics, attribution, sound and haptics. Gates every sound
// and haptic on the player's switches, paces interstitials by a countdown in scaled game time,
// turns a closed rewarded ad into a skip, and keeps the two ad counters in the store.
class ThirdPartyManager : public Component, public IInitializable {
public:
    // The analytics event names.
    struct FBLogConst {
        static inline const std::string Access = "Access";
        static inline const std::string IS = "IS";
        static inline const std::string RV = "RV";
        static inline const std::string CP = "CP";
        static inline const std::string GameTry = "GameTry";
        static inline const std::string ClearStage = "ClearStage";
    };

    // Seconds left before the first interstitial, until the stored interval is read.
    static constexpr float kInitialIsTime = 30.0f;

    // True while sounds (haptics) are off; loaded from the store before the first frame and
    // stored on every change.
    ReactiveProperty<bool> soundDisabled{false};
    ReactiveProperty<bool> hapticDisabled{false};

    void Inject(Resolver& resolver) override;
    // Starts analytics and listens for lobby entries to preload ads.
    void Initialize() override;
    // Back from the background: connects attribution again and re-reports the activation.
    void OnApplicationPause(bool paused) override;

    void PlayCrouchSound();
    void PlayJumpSound();
    void PlayFlipSound();
    // `accuracy` 0..1 raises the entry sound's pitch.
    void PlayEnterSound(float accuracy);
    void PlayCrashSound();

    void TriggerSelection();
    void TriggerSuccess();
    void TriggerLightImpact();
    void TriggerMediumImpact();
    void TriggerHeavyImpact();
    void TriggerFailure();
    void TriggerWarning();
    void TriggerDefault();

    // Shows an interstitial once the pacing countdown has run out.
    void TryShowInterstial();
    // True when a rewarded ad was ready and its showing started.
    bool TryShowReward();
    // From the ad wrapper, when a shown ad has closed.
    void OnInterstitialShown();
    void OnRewardVideoShown();

    void FBAccessAppLog();
    void FBShowInterstitialLog(int stage);
    void FBShowRvSkipLog(int stage);
    void FBGameTryLog(int stage);
    void FBClearStageLog(int stage);
    void FBCpClickLog(const std::string& gameKey);

    // For binding to on-screen controls.
    void OpenSocialURL(const std::string& url);
    void ShowRateUs() {}

protected:
    // Attribution connect, switches from the store, pacing reset.
    void Start() override;
    // The countdown, in scaled time, with no floor.
    void Update() override;

private:
    void InitFB();
    void ResetIsTimer();
    void OnGameStateChange(GameStates state);
    // Adds one to a stored counter and returns the new value.
    int CountUp(int (DataManager::*read)() const, void (DataManager::*write)(int));

    VibrationsHandler* _vibrationsHandler = nullptr;
    DataManager* _dataManager = nullptr;
    MaxMediation* _maxMediation = nullptr;
    AudioHandler* _audioHandler = nullptr;
    GameManager* _gameManager = nullptr;
    Analytics* _analytics = nullptr;
    AttributionClient* _attribution = nullptr;
    UrlOpener* _urlOpener = nullptr;
    float _remainedIsTime = kInitialIsTime;
};

}  // namespace plunge
