/*
 * Covers the return to the lobby after a retry: the sub-state starts a wait, the wait starts a
 * fade, and the fade publishes the lobby state. Inject must come before Initialize, which
 * subscribes through the game manager.
 */
#include "ui/ingame/TransitionUI.h"

#include "core/GameManager.h"
#include "core/SomeUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"

namespace plunge {

void TransitionUI::Inject(Resolver& resolver) { resolver.Get(_gameManager); }

void TransitionUI::Initialize() {
    _gameManager->subGameStateSubject.Subscribe([this](SubGameStates state) { OnSubGameStateChange(state); })
        .AddTo(GetGameObject());
}

void TransitionUI::OnSubGameStateChange(SubGameStates state) {
    if (state != SubGameStates::InGame_Retry) return;
    StopRoutine(_wait);
    _cover.Kill();
    GetGameObject().SetActive(true);
    // An interrupted cover may have left the image partly opaque, which would veil the failure.
    DOFade(*_bgImage, 0.0f, 0.0f);
    _wait = SomeUtils::timer(*this, kFailureShownSeconds, [this] { RunCover(); });
}

void TransitionUI::RunCover() {
    // The lobby is published between the fades, 0.8 + 0.5 = 1.3 seconds after the retry.
    _cover = GetWorld()
        .Tweens()
        .CreateSequence()
        .Append(DOFade(*_bgImage, 1.0f, kCoverSeconds).SetEase(Ease::InQuad))
        .AppendCallback([this] { _gameManager->gameStateSubject.OnNext(GameStates::Lobby); })
        .Append(DOFade(*_bgImage, 0.0f, kUncoverSeconds).SetEase(Ease::InQuad))
        .OnComplete([this] { GetGameObject().SetActive(false); })
        .SetLink(GetGameObject());
}

}  // namespace plunge
