#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace plunge {

class RectTransform;
class ThirdPartyManager;

// A settings panel with a sound row and a haptics row. Each row shows its switch through its
// children "On", "Off", "Slide/On" and "Slide/Off", and follows the hub's switch whichever screen
// changes it, shown or not.
class SettingsUI : public Component, public IInitializable {
public:
    // The rows, each with the four children above.
    SettingsUI(RectTransform& soundSetting, RectTransform& hapticSetting)
        : _soundSetting(&soundSetting), _hapticSetting(&hapticSetting) {}

    void Inject(Resolver& resolver) override;
    // Follows the haptic switch, then the sound switch.
    void Initialize() override;

    // Button handlers; a press flips the hub's switch and its subscription redraws the row.
    void OnClickSoundBtn();
    void OnClickHapticBtn();
    void OnClickClose();

private:
    void DrawHapticBtn(bool isDisabled);
    void DrawSoundBtn(bool isDisabled);

    ThirdPartyManager* _thirdPartyManager = nullptr;
    RectTransform* _soundSetting;
    RectTransform* _hapticSetting;
};

}  // namespace plunge
