/*
 * Changes shared settings on a press and redraws the panel's rows when those settings change. A
 * click handler only writes the value; the subscriptions made in Initialize do the drawing, so a
 * change from another screen takes the same path. Inject must run before Initialize, which uses
 * both injected pointers.
 */
#include "ui/screens/SettingsUI.h"

#include "core/PlayOptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resolver.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ThirdPartyManager.h"

#include <string>

namespace plunge {

namespace {

void SetChildActive(const Transform& row, std::string_view path, bool active) {
    row.Find(path)->GetGameObject().SetActive(active);
}

// A row without these children is a fault of the scene.
void DrawRow(const RectTransform& row, bool isDisabled) {
    // The word and the slide's knob are separate pairs, switched together so that one of each
    // shows: isDisabled false leaves `On` and `Slide/On` active.
    const Transform& transform = row.GetTransform();
    SetChildActive(transform, "On", !isDisabled);
    SetChildActive(transform, "Slide/On", !isDisabled);
    SetChildActive(transform, "Off", isDisabled);
    SetChildActive(transform, "Slide/Off", isDisabled);
}

void Flip(ReactiveProperty<bool>& option) { option.SetValue(!option.Value()); }

}  // namespace

void SettingsUI::Inject(Resolver& resolver) {
    resolver.Get(_thirdPartyManager);
    resolver.Get(_playOptions);
}

void SettingsUI::Initialize() {
    _thirdPartyManager->hapticDisabled.Subscribe([this](const bool& isDisabled) { DrawHapticBtn(isDisabled); })
        .AddTo(GetGameObject());
    _thirdPartyManager->soundDisabled.Subscribe([this](const bool& isDisabled) { DrawSoundBtn(isDisabled); })
        .AddTo(GetGameObject());
    _playOptions->hapticStrength.Subscribe([this](const int& percent) {
        _rows.hapticStrength->SetText(std::to_string(percent) + "%");
    }).AddTo(GetGameObject());
    // `onWhen` is the value that draws a row on. ghostHidden is stored the other way round, so it
    // passes false: a hidden ghost gives true != false and its row draws off.
    Follow(_playOptions->tapMode, *_rows.tapMode, true);
    Follow(_playOptions->slowSpeed, *_rows.slowSpeed, true);
    Follow(_playOptions->reducedMotion, *_rows.reducedMotion, true);
    Follow(_playOptions->ghostHidden, *_rows.ghost, false);
}

// The handler keeps a reference to `row`, so the row must live as long as the subscription does.
void SettingsUI::Follow(ReactiveProperty<bool>& option, RectTransform& row, bool onWhen) {
    option.Subscribe([&row, onWhen](const bool& value) { DrawRow(row, value != onWhen); }).AddTo(GetGameObject());
}

void SettingsUI::DrawHapticBtn(bool isDisabled) { DrawRow(*_rows.haptic, isDisabled); }

void SettingsUI::DrawSoundBtn(bool isDisabled) { DrawRow(*_rows.sound, isDisabled); }

void SettingsUI::OnClickSoundBtn() { Flip(_thirdPartyManager->soundDisabled); }

void SettingsUI::OnClickHapticBtn() { Flip(_thirdPartyManager->hapticDisabled); }

// The steps fall, so the first one below `percent` is the nearest: 100 gives 75, 60 gives 50. At
// 25 or less none is lower and it wraps to 100.
int SettingsUI::NextHapticStrength(int percent) {
    for (const int step : kHapticSteps) {
        if (step < percent) return step;
    }
    return kHapticSteps.front();
}

void SettingsUI::OnClickHapticStrengthBtn() {
    _playOptions->hapticStrength.SetValue(NextHapticStrength(_playOptions->hapticStrength.Value()));
}

void SettingsUI::OnClickTapModeBtn() { Flip(_playOptions->tapMode); }

void SettingsUI::OnClickSlowSpeedBtn() { Flip(_playOptions->slowSpeed); }

void SettingsUI::OnClickReducedMotionBtn() { Flip(_playOptions->reducedMotion); }

void SettingsUI::OnClickGhostBtn() { Flip(_playOptions->ghostHidden); }

void SettingsUI::OnClickClose() { GetGameObject().SetActive(false); }

}  // namespace plunge
