/*
 * Shows the outcome of an attempt: success brings a fanfare and then its panel, failure only a
 * panel, each after a delay, and any other sub-state hides everything. The buttons lead back to
 * the lobby, ask for a rewarded ad, or hand the last dive to the replay director.
 */
#include "ui/screens/ResultUI.h"

#include "core/GameManager.h"
#include "core/ReplayDirector.h"
#include "core/SomeUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resolver.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"
#include "services/ThirdPartyManager.h"

namespace plunge {

void ResultUI::Inject(Resolver& resolver) {
    resolver.Get(_gameManager);
    resolver.Get(_thirdPartyManager);
    resolver.Get(_replayDirector);
}

void ResultUI::Initialize() {
    // The subscription has to keep working while this object is inactive, because its handler is
    // what activates the object again.
    _gameManager->subGameStateSubject.Subscribe([this](const SubGameStates& state) { OnSubGameStateChange(state); })
        .AddTo(GetGameObject());
}

void ResultUI::OnSubGameStateChange(SubGameStates state) {
    if (state != SubGameStates::InGame_Success && state != SubGameStates::InGame_Fail) {
        // Deactivating first stops the delays still pending, so a panel cannot pop up after the
        // result has been left.
        GetGameObject().SetActive(false);
        _fanfare->SetActive(false);
        _successPanel->GetGameObject().SetActive(false);
        _failPanel->GetGameObject().SetActive(false);
        _bg->SetActive(false);
        return;
    }
    // Delays run only while this object is active.
    GetGameObject().SetActive(true);
    if (state == SubGameStates::InGame_Success) {
        SomeUtils::timer(*this, kFanfareDelay, [this] { _fanfare->SetActive(true); });
        SomeUtils::timer(*this, kSuccessPanelDelay, [this] { DrawResultPanel(*_successPanel, kSuccessOvershoot); });
        return;
    }
    SomeUtils::timer(*this, kFailPanelDelay, [this] { DrawResultPanel(*_failPanel, kFailOvershoot); });
}

void ResultUI::DrawResultPanel(RectTransform& target, float size) {
    _bg->SetActive(true);
    target.GetGameObject().SetActive(true);
    Transform& transform = target.GetTransform();
    // The scale drops to 0 at once, grows to `size` and settles at 1, so a `size` above 1 makes
    // the panel overshoot before it rests.
    GetWorld()
        .Tweens()
        .CreateSequence()
        .Append(DOScale(transform, 0.0f, 0.0f))
        .Append(DOScale(transform, size, kPopSeconds))
        .Append(DOScale(transform, 1.0f, kPopSeconds));
}

void ResultUI::OnClickNext() { BackToLobby(); }

// Same path as Next: neither handler changes the stage here.
void ResultUI::OnClickRetry() { BackToLobby(); }

void ResultUI::BackToLobby() {
    // The hub decides by its pacing; the interstitial opens over the lobby being prepared.
    if (_gameManager->CurrentStage() >= kFirstInterstitialStage) _thirdPartyManager->TryShowInterstial();
    // Published whether or not an ad was requested, so the return to the lobby does not depend on
    // one.
    _gameManager->gameStateSubject.OnNext(GameStates::Lobby);
}

void ResultUI::OnClickSkip() { _thirdPartyManager->TryShowReward(); }

void ResultUI::OnClickReplay() {
    // With no dive recorded the press does nothing; sharing follows the same rule.
    if (_replayDirector->HasLastDive()) _replayDirector->PlayLastDive();
}

void ResultUI::OnClickShare() {
    if (_replayDirector->HasLastDive()) _replayDirector->ShareLastDive();
}

}  // namespace plunge
