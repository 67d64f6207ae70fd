#include "services/ThirdPartyManager.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/AttributionClient.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Resolver.h"
#include "engine/world/World.h"
#include "services/AudioHandler.h"
#include "services/MaxMediation.h"
#include "services/VibrationsHandler.h"

#include <string>

namespace plunge {

namespace {
constexpr int kFirstRewardedStage = 1;
constexpr int kFirstBannerStage = 2;
}  // namespace

void ThirdPartyManager::Inject(Resolver& resolver) {
    resolver.Get(_vibrationsHandler);
    resolver.Get(_dataManager);
    resolver.Get(_maxMediation);
    resolver.Get(_audioHandler);
    resolver.Get(_gameManager);
    resolver.Get(_analytics);
    resolver.Get(_attribution);
    resolver.Get(_urlOpener);
}

void ThirdPartyManager::Initialize() {
    InitFB();
    // GameManager subscribed at its construction, so its lobby preparation has run first.
    _gameManager->gameStateSubject.Subscribe([this](const GameStates& state) { OnGameStateChange(state); })
        .AddTo(GetGameObject());
}

void ThirdPartyManager::Start() {
    _attribution->Connect();
    hapticDisabled.SetValue(_dataManager->DisabledHaptic());
    soundDisabled.SetValue(_dataManager->DisabledSound());
    // Each first delivery writes the value just loaded back; later ones store every flip.
    hapticDisabled.Subscribe([this](const bool& value) { _dataManager->SetDisabledHaptic(value); })
        .AddTo(GetGameObject());
    soundDisabled.Subscribe([this](const bool& value) { _dataManager->SetDisabledSound(value); })
        .AddTo(GetGameObject());
    ResetIsTimer();
}

void ThirdPartyManager::Update() { _remainedIsTime -= GetWorld().GetTime().DeltaTime(); }

void ThirdPartyManager::OnApplicationPause(bool paused) {
    if (paused) return;
    _attribution->Connect();
    InitFB();
}

void ThirdPartyManager::OnGameStateChange(GameStates state) {
    if (state != GameStates::Lobby) return;
    const int stage = _gameManager->CurrentStage();
    if (stage < 0) return;
    if (!_maxMediation->InterstialLoaded()) _maxMediation->LoadInterstitial();
    if (stage < kFirstRewardedStage) return;
    if (!_maxMediation->RvLoaded()) _maxMediation->LoadRewardedAd();
    if (stage < kFirstBannerStage) return;
    if (!_maxMediation->BannerShown()) {
        _maxMediation->CreateBanner();
        _maxMediation->ShowBanner();
    }
}

void ThirdPartyManager::PlayCrouchSound() {
    if (!soundDisabled.Value()) _audioHandler->PlayCrouch();
}
void ThirdPartyManager::PlayJumpSound() {
    if (!soundDisabled.Value()) _audioHandler->PlayJump();
}
void ThirdPartyManager::PlayFlipSound() {
    if (!soundDisabled.Value()) _audioHandler->PlayFlip();
}
void ThirdPartyManager::PlayEnterSound(float accuracy) {
    if (!soundDisabled.Value()) _audioHandler->PlayEnter(accuracy);
}
void ThirdPartyManager::PlayCrashSound() {
    if (!soundDisabled.Value()) _audioHandler->PlayCrash();
}

void ThirdPartyManager::TriggerSelection() {
    if (!hapticDisabled.Value()) _vibrationsHandler->TriggerSelection();
}
void ThirdPartyManager::TriggerSuccess() {
    if (!hapticDisabled.Value()) _vibrationsHandler->TriggerSuccess();
}
void ThirdPartyManager::TriggerLightImpact() {
    if (!hapticDisabled.Value()) _vibrationsHandler->TriggerLightImpact();
}
void ThirdPartyManager::TriggerMediumImpact() {
    if (!hapticDisabled.Value()) _vibrationsHandler->TriggerMediumImpact();
}
void ThirdPartyManager::TriggerHeavyImpact() {
    if (!hapticDisabled.Value()) _vibrationsHandler->TriggerHeavyImpact();
}
void ThirdPartyManager::TriggerFailure() {
    if (!hapticDisabled.Value()) _vibrationsHandler->TriggerFailure();
}
void ThirdPartyManager::TriggerWarning() {
    if (!hapticDisabled.Value()) _vibrationsHandler->TriggerWarning();
}
void ThirdPartyManager::TriggerDefault() {
    if (!hapticDisabled.Value()) _vibrationsHandler->TriggerDefault();
}

void ThirdPartyManager::TryShowInterstial() {
    // The timer is left alone: with no ad ready, the next call asks again.
    if (_remainedIsTime > 0.0f) return;
    _maxMediation->ShowInterstitial();
}

bool ThirdPartyManager::TryShowReward() { return _maxMediation->ShowRewardAds(); }

void ThirdPartyManager::OnInterstitialShown() {
    ResetIsTimer();
    FBShowInterstitialLog(_gameManager->CurrentStage());
}

void ThirdPartyManager::OnRewardVideoShown() {
    ResetIsTimer();
    FBShowRvSkipLog(_gameManager->CurrentStage());
    // No wrap-around: the lobby maps an index past the last stage to the first.
    _gameManager->SetCurrentStage(_gameManager->CurrentStage() + 1);
    _gameManager->gameStateSubject.OnNext(GameStates::Lobby);
}

void ThirdPartyManager::ResetIsTimer() { _remainedIsTime = static_cast<float>(_dataManager->InterstitialInterval()); }

void ThirdPartyManager::InitFB() {
    if (_analytics->IsInitialized()) {
        _analytics->OnAppActivate();
        return;
    }
    _analytics->Initialize([this] {
        _analytics->OnAppActivate();
        FBAccessAppLog();
    });
}

int ThirdPartyManager::CountUp(int (DataManager::*read)() const, void (DataManager::*write)(int)) {
    (_dataManager->*write)((_dataManager->*read)() + 1);
    return (_dataManager->*read)();
}

void ThirdPartyManager::FBAccessAppLog() { _analytics->LogEvent(FBLogConst::Access, {{"Group", _dataManager->UserKey()}}); }

void ThirdPartyManager::FBShowInterstitialLog(int stage) {
    const int count = CountUp(&DataManager::ISShowCount, &DataManager::SetISShowCount);
    _analytics->LogEvent(FBLogConst::IS, {{"Group", _dataManager->UserKey()},
                                             {"IsCount", std::to_string(count)},
                                             {"Stage", std::to_string(stage)}});
}

void ThirdPartyManager::FBShowRvSkipLog(int stage) {
    const int count = CountUp(&DataManager::RVShowCount, &DataManager::SetRVShowCount);
    _analytics->LogEvent(FBLogConst::RV, {{"Group", _dataManager->UserKey()},
                                             {"RvCount", std::to_string(count)},
                                             {"Stage", std::to_string(stage)}});
}

void ThirdPartyManager::FBGameTryLog(int stage) {
    _analytics->LogEvent(FBLogConst::GameTry, {{"Group", _dataManager->UserKey()}, {"Stage", std::to_string(stage)}});
}

void ThirdPartyManager::FBClearStageLog(int stage) {
    _analytics->LogEvent(FBLogConst::ClearStage,
        {{"Group", _dataManager->UserKey()}, {"Stage", std::to_string(stage)}});
}

void ThirdPartyManager::FBCpClickLog(const std::string& gameKey) {
    _analytics->LogEvent(FBLogConst::CP, {{"CpGame", gameKey}});
}

void ThirdPartyManager::OpenSocialURL(const std::string& url) { _urlOpener->Open(url); }

}  // namespace plunge
