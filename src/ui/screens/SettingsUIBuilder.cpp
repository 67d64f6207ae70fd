#include "ui/screens/SettingsUIBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "ui/screens/ScreenButton.h"
#include "ui/screens/SettingsUI.h"

#include <string>

namespace plunge {

namespace {

constexpr glm::vec2 kPanelSize{860.0f, 900.0f};
constexpr glm::vec2 kRowSize{760.0f, 160.0f};
constexpr glm::vec2 kStateSize{160.0f, 100.0f};
constexpr glm::vec2 kSlideSize{200.0f, 90.0f};
constexpr glm::vec2 kKnobSize{80.0f};
constexpr glm::vec2 kButtonSize{600.0f, 150.0f};
constexpr int kLabelFontSize = 64;
constexpr int kTitleFontSize = 90;
constexpr glm::vec4 kPanelColor{0.13f, 0.2f, 0.3f, 0.97f};
constexpr glm::vec4 kRowColor{0.22f, 0.3f, 0.42f, 1.0f};
constexpr glm::vec4 kOnColor{123.0f / 255.0f, 172.0f / 255.0f, 21.0f / 255.0f, 1.0f};
constexpr glm::vec4 kOffColor{143.0f / 255.0f, 145.0f / 255.0f, 149.0f / 255.0f, 1.0f};

Text& AddText(RectTransform& parent, std::string text, int fontSize) {
    RectTransform& label = UiFactory::CreateElement(parent, "Label");
    label.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    label.SetSizeDelta(glm::vec2(0.0f));
    Text& shown = label.GetGameObject().AddComponent<Text>(std::move(text));
    shown.SetFontSize(fontSize);
    return shown;
}

// A coloured child that shows one state of its row; it never takes a finger from the row.
RectTransform& AddState(RectTransform& parent, std::string name, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    RectTransform& state = UiFactory::CreateElement(parent, std::move(name), glm::vec2(0.5f), position, size);
    Image& image = state.GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return state;
}

RectTransform& AddRow(RectTransform& panel, const std::string& element, std::string text, float y) {
    RectTransform& row = UiFactory::CreateElement(panel, text, {0.5f, 1.0f}, {0.0f, y}, kRowSize);
    row.GetGameObject().AddComponent<Image>().SetColor(kRowColor);
    row.GetGameObject().AddComponent<UiName>(element);
    RectTransform& name = UiFactory::CreateElement(row, "Name", {0.0f, 0.5f}, {200.0f, 0.0f}, {380.0f, 120.0f});
    name.GetGameObject().AddComponent<Text>(std::move(text)).SetFontSize(kLabelFontSize);
    RectTransform& on = AddState(row, "On", {80.0f, 0.0f}, kStateSize, kOnColor);
    on.GetGameObject().AddComponent<UiName>(element + ".on");
    AddText(on, "ON", kLabelFontSize);
    RectTransform& off = AddState(row, "Off", {80.0f, 0.0f}, kStateSize, kOffColor);
    off.GetGameObject().AddComponent<UiName>(element + ".off");
    AddText(off, "OFF", kLabelFontSize);
    RectTransform& slide = AddState(row, "Slide", {260.0f, 0.0f}, kSlideSize, glm::vec4(1.0f));
    AddState(slide, "On", {55.0f, 0.0f}, kKnobSize, kOnColor);
    AddState(slide, "Off", {-55.0f, 0.0f}, kKnobSize, kOffColor);
    return row;
}

}  // namespace

SettingsUI& SettingsUIBuilder::Build(RectTransform& parent) {
    RectTransform& panel = UiFactory::CreateElement(parent, "SettingsUI", glm::vec2(0.5f), glm::vec2(0.0f), kPanelSize);
    GameObject& object = panel.GetGameObject();
    object.AddComponent<Image>().SetColor(kPanelColor);
    object.AddComponent<UiName>("settings");
    RectTransform& title = UiFactory::CreateElement(panel, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {760.0f, 140.0f});
    Text& titleText = title.GetGameObject().AddComponent<Text>("SETTINGS");
    titleText.SetFontSize(kTitleFontSize);
    titleText.SetFont(DrawFont::Display);
    RectTransform& sound = AddRow(panel, "settings.sound", "SOUND", -300.0f);
    RectTransform& haptic = AddRow(panel, "settings.haptic", "VIBRATION", -500.0f);
    Button& close = ScreenButton::Add(panel, "Close", "settings.close", "CLOSE", {{0.5f, 0.0f}, {0.0f, 130.0f}, kButtonSize},
                                      kLabelFontSize);

    SettingsUI& settingsUI = object.AddComponent<SettingsUI>(sound, haptic);
    sound.GetGameObject().AddComponent<Button>().AddListener([&settingsUI] { settingsUI.OnClickSoundBtn(); });
    haptic.GetGameObject().AddComponent<Button>().AddListener([&settingsUI] { settingsUI.OnClickHapticBtn(); });
    close.AddListener([&settingsUI] { settingsUI.OnClickClose(); });
    object.SetActive(false);
    return settingsUI;
}

}  // namespace plunge
