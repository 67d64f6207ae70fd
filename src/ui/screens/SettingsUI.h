#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"

#include <array>

namespace plunge {

class PlayOptions;
class RectTransform;
class Text;
class ThirdPartyManager;

// The settings panel: the sound and haptics rows, the haptic strength, and the player's ways to
// play (tap mode, slow game, reduced motion, the ghost). Each switch row shows its state through
// its children "On", "Off", "Slide/On" and "Slide/Off", and follows its switch whichever screen
// changes it, shown or not; the strength row shows its percentage.
class SettingsUI : public Component, public IInitializable {
public:
    // The rows, each switch row with the four children above.
    struct Rows {
        RectTransform* sound = nullptr;
        RectTransform* haptic = nullptr;
        Text* hapticStrength = nullptr;  // the strength row's value
        RectTransform* tapMode = nullptr;
        RectTransform* slowSpeed = nullptr;
        RectTransform* reducedMotion = nullptr;
        RectTransform* ghost = nullptr;  // on: the ghost dives beside the diver
    };

    // A press on the strength row steps down through these, from the lowest back to the top.
    static constexpr std::array<int, 4> kHapticSteps{100, 75, 50, 25};

    explicit SettingsUI(const Rows& rows) : _rows(rows) {}

    void Inject(Resolver& resolver) override;
    // Follows the haptic switch, the sound switch, then the play options.
    void Initialize() override;

    // Button handlers; a press flips (or steps) the switch and its subscription redraws the row.
    void OnClickSoundBtn();
    void OnClickHapticBtn();
    void OnClickHapticStrengthBtn();
    void OnClickTapModeBtn();
    void OnClickSlowSpeedBtn();
    void OnClickReducedMotionBtn();
    void OnClickGhostBtn();
    void OnClickClose();

    // The strength a press on the strength row sets after `percent`.
    static int NextHapticStrength(int percent);

private:
    void DrawHapticBtn(bool isDisabled);
    void DrawSoundBtn(bool isDisabled);
    // Draws `row` on each value of `option`, on when it holds `onWhen`.
    void Follow(ReactiveProperty<bool>& option, RectTransform& row, bool onWhen);

    ThirdPartyManager* _thirdPartyManager = nullptr;
    PlayOptions* _playOptions = nullptr;
    Rows _rows;
};

}  // namespace plunge
