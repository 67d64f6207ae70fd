/*
 * Connects the game's state changes to ads, analytics and stored settings, and forwards sound,
 * haptic and event calls to the parts that handle them. Inject has to run first, since the other
 * methods dereference what it sets. Initialize then listens to the two state streams, and Start
 * loads the saved switches and begins the ad countdown. From there Update advances the pacing, and
 * the ad-closed callbacks restart it. A closed rewarded ad publishes Lobby on the same stream this
 * class listens to, so the skip also triggers its own preloading.
 */
#include "services/ThirdPartyManager.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PlayOptions.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/AttributionClient.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/Resolver.h"
#include "engine/settings/DeploymentSettings.h"
#include "engine/settings/SettingInfo.h"
#include "engine/world/World.h"
#include "services/AudioHandler.h"
#include "services/MaxMediation.h"
#include "services/VibrationsHandler.h"

#include <cmath>
#include <string>

namespace plunge {

void ThirdPartyManager::Inject(Resolver& resolver) {
    resolver.Get(_vibrationsHandler);
    resolver.Get(_dataManager);
    resolver.Get(_maxMediation);
    resolver.Get(_audioHandler);
    resolver.Get(_gameManager);
    resolver.Get(_analytics);
    resolver.Get(_attribution);
    resolver.Get(_urlOpener);
    resolver.Get(_playOptions);
    _deployment = &resolver.Resolve<DeploymentSettings>();
    // Built only now because the parts take references to collaborators that the calls above have
    // just resolved. The gate keeps a pointer to soundDisabled itself, so a flip of the switch
    // counts from the next sound on.
    _soundGate.emplace(*_audioHandler, soundDisabled);
    _hapticGate.emplace(*_vibrationsHandler, hapticDisabled);
    _gameAnalytics.emplace(*_analytics, *_dataManager);
}

void ThirdPartyManager::Initialize() {
    _gameAnalytics->Activate();
    // GameManager subscribed at its construction, so its lobby preparation has run first.
    _gameManager->gameStateSubject.Subscribe([this](const GameStates& state) { OnGameStateChange(state); })
        .AddTo(GetGameObject());
    _gameManager->subGameStateSubject.Subscribe([this](const SubGameStates& state) { OnSubGameStateChange(state); })
        .AddTo(GetGameObject());
}

void ThirdPartyManager::Start() {
    _attribution->Connect();
    // Both switches are loaded before anything subscribes to store them. Subscribing first would
    // deliver the default false and write it over the player's saved choice.
    hapticDisabled.SetValue(_dataManager->DisabledHaptic());
    soundDisabled.SetValue(_dataManager->DisabledSound());
    // Each first delivery writes the value just loaded back; later ones store every flip.
    hapticDisabled.Subscribe([this](const bool& value) { _dataManager->SetDisabledHaptic(value); })
        .AddTo(GetGameObject());
    soundDisabled.Subscribe([this](const bool& value) { _dataManager->SetDisabledSound(value); })
        .AddTo(GetGameObject());
    // The delivered integer is ignored; HapticScale() gives the setting as the fraction
    // SetStrength takes.
    _playOptions->hapticStrength.Subscribe([this](const int&) { _vibrationsHandler->SetStrength(_playOptions->HapticScale()); })
        .AddTo(GetGameObject());
    ResetIsTimer();
    // Starts from the seconds stored by earlier runs, so the promise counts play across launches
    // and not from zero each time.
    if (_deployment->Get(SettingId::AdPromise) == std::string(kPromiseOn)) {
        _adPacing.KeepPromise(_dataManager->PlaySeconds());
    }
}

void ThirdPartyManager::Update() { _adPacing.Advance(GetWorld().GetTime().DeltaTime()); }

void ThirdPartyManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Stored on the way out, because the system may end a backgrounded app without another
        // callback.
        StorePlaySeconds();
        return;
    }
    _attribution->Connect();
    _gameAnalytics->Activate();
}

void ThirdPartyManager::OnGameStateChange(GameStates state) {
    if (state == GameStates::InGame) _adPacing.CountAttempt();
    if (state != GameStates::Lobby) return;
    StorePlaySeconds();
    // Requests only the formats this stage uses and that are not already loaded or showing, so
    // repeated lobby entries do not ask again for an ad that is waiting.
    const AdPacing::LobbyAds ads = AdPacing::ForStage(_gameManager->CurrentStage());
    if (ads.interstitial && !_maxMediation->InterstialLoaded()) _maxMediation->LoadInterstitial();
    if (ads.rewarded && !_maxMediation->RvLoaded()) _maxMediation->LoadRewardedAd();
    if (ads.banner && !_maxMediation->BannerShown()) {
        _maxMediation->CreateBanner();
        _maxMediation->ShowBanner();
    }
}

void ThirdPartyManager::OnSubGameStateChange(SubGameStates state) {
    switch (state) {
        case SubGameStates::InGame_Success: _adPacing.CountResult(true); break;
        case SubGameStates::InGame_Fail:
        // A retry counts as a lost attempt, the same as a fail.
        case SubGameStates::InGame_Retry: _adPacing.CountResult(false); break;
        default: break;
    }
}

// Rounded down, so a run that ends between two stores can only have played more than it counts.
void ThirdPartyManager::StorePlaySeconds() {
    const AdPromise* promise = _adPacing.Promise();
    if (promise == nullptr) return;
    const int stored = _dataManager->PlaySeconds();
    // Once the stored total reaches the promise's first limit, further play is no longer written.
    if (stored >= static_cast<int>(AdPromise::kFirstSeconds)) return;
    const int played = static_cast<int>(std::floor(promise->PlayedSeconds()));
    // Written only when a whole second has been gained: with 40 stored, 40.9 played writes nothing
    // and 41.2 writes 41. The stored total therefore never falls here.
    if (played > stored) _dataManager->SetPlaySeconds(played);
}

void ThirdPartyManager::PlayCrouchSound() { _soundGate->PlayCrouch(); }
void ThirdPartyManager::PlayJumpSound() { _soundGate->PlayJump(); }
void ThirdPartyManager::PlayFlipSound() { _soundGate->PlayFlip(); }
void ThirdPartyManager::PlayEnterSound(float accuracy) { _soundGate->PlayEnter(accuracy); }
void ThirdPartyManager::PlayCrashSound() { _soundGate->PlayCrash(); }

void ThirdPartyManager::TriggerSelection() { _hapticGate->TriggerSelection(); }
void ThirdPartyManager::TriggerSuccess() { _hapticGate->TriggerSuccess(); }
void ThirdPartyManager::TriggerLightImpact() { _hapticGate->TriggerLightImpact(); }
void ThirdPartyManager::TriggerMediumImpact() { _hapticGate->TriggerMediumImpact(); }
void ThirdPartyManager::TriggerHeavyImpact() { _hapticGate->TriggerHeavyImpact(); }
void ThirdPartyManager::TriggerFailure() { _hapticGate->TriggerFailure(); }
void ThirdPartyManager::TriggerWarning() { _hapticGate->TriggerWarning(); }
void ThirdPartyManager::TriggerDefault() { _hapticGate->TriggerDefault(); }

void ThirdPartyManager::TryShowInterstial() {
    // The timer is left alone: with no ad ready, the next call asks again.
    if (!_adPacing.InterstitialDue()) return;
    if (_maxMediation->ShowInterstitial()) _adPacing.MarkInterstitial();
}

// The result speaks only for the start of the showing; the skip itself is granted in
// OnRewardVideoShown.
bool ThirdPartyManager::TryShowReward() { return _maxMediation->ShowRewardAds(); }

// Restarting at the close gives a full interval after the ad has gone. TryShowInterstial has
// already marked the showing at its start, and this marks it again at its end.
void ThirdPartyManager::OnInterstitialShown() {
    ResetIsTimer();
    _adPacing.MarkInterstitial();
    FBShowInterstitialLog(_gameManager->CurrentStage());
}

// Restarts the interstitial countdown too, so a rewarded ad also pushes the next interstitial
// back. The log comes before the stage moves on: skipping stage 7 logs 7, then makes 8 current.
void ThirdPartyManager::OnRewardVideoShown() {
    ResetIsTimer();
    FBShowRvSkipLog(_gameManager->CurrentStage());
    // No wrap-around: the lobby maps an index past the last stage to the first.
    _gameManager->SetCurrentStage(_gameManager->CurrentStage() + 1);
    // Sent after the new stage is set, because Lobby listeners read CurrentStage() to prepare,
    // draw and preload.
    _gameManager->gameStateSubject.OnNext(GameStates::Lobby);
}

// Reads the interval afresh each time, so a changed value applies from the next restart.
void ThirdPartyManager::ResetIsTimer() { _adPacing.Restart(_dataManager->InterstitialInterval()); }

void ThirdPartyManager::FBAccessAppLog() { _gameAnalytics->LogAccess(); }
void ThirdPartyManager::FBShowInterstitialLog(int stage) { _gameAnalytics->LogInterstitialShown(stage); }
void ThirdPartyManager::FBShowRvSkipLog(int stage) { _gameAnalytics->LogRewardedSkip(stage); }
void ThirdPartyManager::FBGameTryLog(int stage) { _gameAnalytics->LogGameTry(stage); }
void ThirdPartyManager::FBClearStageLog(int stage) { _gameAnalytics->LogClearStage(stage); }
void ThirdPartyManager::FBCpClickLog(const std::string& gameKey) { _gameAnalytics->LogCpClick(gameKey); }

void ThirdPartyManager::OpenSocialURL(const std::string& url) { _urlOpener->Open(url); }

}  // namespace plunge
