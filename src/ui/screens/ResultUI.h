#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace plunge {

class GameManager;
class GameObject;
class RectTransform;
class ReplayDirector;
class ThirdPartyManager;
enum class SubGameStates;

// The overlay after an attempt: a fanfare and the success panel, or the fail panel, with Next,
// Retry and Skip, and Replay and Share on both. The only place interstitials are shown from. Its object is
// active only while the sub-state is a success or a failure, so leaving it cancels pending delays.
class ResultUI : public Component, public IInitializable {
public:
    // What the scene sets.
    struct Elements {
        GameObject* fanfare = nullptr;
        RectTransform* successPanel = nullptr;
        RectTransform* failPanel = nullptr;
        GameObject* bg = nullptr;
    };

    static constexpr float kFanfareDelay = 0.5f;
    static constexpr float kSuccessPanelDelay = 2.0f;
    static constexpr float kFailPanelDelay = 1.0f;
    static constexpr float kSuccessOvershoot = 1.3f;
    static constexpr float kFailOvershoot = 1.1f;
    // Each half of the pop-up: out to the overshoot, back to 1.
    static constexpr float kPopSeconds = 0.3f;
    // From this stage index on, Next and Retry may show an interstitial.
    static constexpr int kFirstInterstitialStage = 2;

    explicit ResultUI(const Elements& elements)
        : _fanfare(elements.fanfare), _successPanel(elements.successPanel), _failPanel(elements.failPanel),
          _bg(elements.bg) {}

    void Inject(Resolver& resolver) override;
    // Listens to the sub-state.
    void Initialize() override;

    void OnClickNext();
    void OnClickRetry();
    void OnClickSkip();
    // The last dive again, shown by the app over this screen, which stays as it is.
    void OnClickReplay();
    // The last dive handed out as the platform can (the desktop writes a GIF to the pictures folder).
    void OnClickShare();

private:
    void OnSubGameStateChange(SubGameStates state);
    void DrawResultPanel(RectTransform& target, float size);
    // Next and Retry: maybe an interstitial, then the lobby.
    void BackToLobby();

    GameManager* _gameManager = nullptr;
    ThirdPartyManager* _thirdPartyManager = nullptr;
    ReplayDirector* _replayDirector = nullptr;
    GameObject* _fanfare;
    RectTransform* _successPanel;
    RectTransform* _failPanel;
    GameObject* _bg;
};

}  // namespace plunge
