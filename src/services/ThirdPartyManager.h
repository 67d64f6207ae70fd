#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "services/AdPacing.h"
#include "services/GameAnalytics.h"
#include "services/HapticGate.h"
#include "services/SoundGate.h"

#include <optional>
#include <string>

namespace plunge {

class Analytics;
class AttributionClient;
class AudioHandler;
class DataManager;
class DeploymentSettings;
class GameManager;
class MaxMediation;
class PlayOptions;
class UrlOpener;
class VibrationsHandler;
enum class GameStates;
enum class SubGameStates;

// The game's one way out to ads, analytics, attribution, sound and haptics. Keeps the player's
// switches in the store, connects attribution, turns a closed rewarded ad into a skip, and hands
// the rest to its parts: the sound and haptic gates, the ad pacing and the analytics events.
class ThirdPartyManager : public Component, public IInitializable {
public:
    // The analytics event names.
    using FBLogConst = GameAnalytics::FBLogConst;

    // True while sounds (haptics) are off; loaded from the store before the first frame and
    // stored on every change.
    ReactiveProperty<bool> soundDisabled{false};
    ReactiveProperty<bool> hapticDisabled{false};

    // Resolves the collaborators and builds the parts on them.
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

    // Shows an interstitial once the pacing countdown has run out and the ad promise, when the
    // deployment makes it, allows one.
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
    // Attribution connect, switches from the store, pacing reset, the promise's stored play.
    void Start() override;
    // The countdown, in scaled time, with no floor.
    void Update() override;

private:
    void ResetIsTimer();
    void OnGameStateChange(GameStates state);
    void OnSubGameStateChange(SubGameStates state);
    // The promise's play so far, in whole seconds, until it no longer matters.
    void StorePlaySeconds();

    VibrationsHandler* _vibrationsHandler = nullptr;
    DataManager* _dataManager = nullptr;
    MaxMediation* _maxMediation = nullptr;
    AudioHandler* _audioHandler = nullptr;
    GameManager* _gameManager = nullptr;
    Analytics* _analytics = nullptr;
    AttributionClient* _attribution = nullptr;
    UrlOpener* _urlOpener = nullptr;
    PlayOptions* _playOptions = nullptr;
    DeploymentSettings* _deployment = nullptr;
    AdPacing _adPacing;
    std::optional<SoundGate> _soundGate;
    std::optional<HapticGate> _hapticGate;
    std::optional<GameAnalytics> _gameAnalytics;
};

}  // namespace plunge
