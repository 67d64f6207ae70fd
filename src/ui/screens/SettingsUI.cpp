#include "ui/screens/SettingsUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resolver.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "services/ThirdPartyManager.h"

namespace plunge {

namespace {

void SetChildActive(const Transform& row, std::string_view path, bool active) {
    row.Find(path)->GetGameObject().SetActive(active);
}

// A row without these children is a fault of the scene.
void DrawRow(const RectTransform& row, bool isDisabled) {
    const Transform& transform = row.GetTransform();
    SetChildActive(transform, "On", !isDisabled);
    SetChildActive(transform, "Slide/On", !isDisabled);
    SetChildActive(transform, "Off", isDisabled);
    SetChildActive(transform, "Slide/Off", isDisabled);
}

}  // namespace

void SettingsUI::Inject(Resolver& resolver) { resolver.Get(_thirdPartyManager); }

void SettingsUI::Initialize() {
    _thirdPartyManager->hapticDisabled.Subscribe([this](const bool& isDisabled) { DrawHapticBtn(isDisabled); })
        .AddTo(GetGameObject());
    _thirdPartyManager->soundDisabled.Subscribe([this](const bool& isDisabled) { DrawSoundBtn(isDisabled); })
        .AddTo(GetGameObject());
}

void SettingsUI::DrawHapticBtn(bool isDisabled) { DrawRow(*_hapticSetting, isDisabled); }

void SettingsUI::DrawSoundBtn(bool isDisabled) { DrawRow(*_soundSetting, isDisabled); }

void SettingsUI::OnClickSoundBtn() {
    _thirdPartyManager->soundDisabled.SetValue(!_thirdPartyManager->soundDisabled.Value());
}

void SettingsUI::OnClickHapticBtn() {
    _thirdPartyManager->hapticDisabled.SetValue(!_thirdPartyManager->hapticDisabled.Value());
}

void SettingsUI::OnClickClose() { GetGameObject().SetActive(false); }

}  // namespace plunge
