/*
 * Lays out the settings panel on a dimming backdrop and connects its rows to SettingsUI. Build
 * creates the rows first, collecting pointers to them, then adds the component that holds those
 * pointers, and last attaches the listeners that call it. The child names given here are a
 * contract with SettingsUI, which finds a switch row's parts by path. The component sits on the
 * backdrop's object, so showing or hiding that object takes the whole panel with it.
 */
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

// Seven rows, a title and the close button in a 9:16 screen, with room above and below. Each
// element's anchor is also its pivot: a row's position is its top edge, the name's its left edge.
constexpr glm::vec2 kPanelSize{900.0f, 1580.0f};
// The title is 140 high, so it spans 60 to 200 below the panel's top and ends 30 above the first
// row.
constexpr float kTitleY = -60.0f;
constexpr glm::vec2 kRowSize{820.0f, 130.0f};
constexpr float kFirstRowY = -230.0f;
// Rows are 130 high, which leaves a gap of 20. Index 6 starts at -230 - 150 * 6 = -1130 and ends
// at -1260; the close button's top lies at -1310, so an eighth row would run into it.
constexpr float kRowPitch = 150.0f;
constexpr glm::vec2 kNameSize{440.0f, 110.0f};
// Measured from the row's left edge: the name covers 30 to 470, and the state plate begins at 490.
constexpr float kNameX = 30.0f;
// Measured from the row's centre, as are the slide and the value: the state covers 80 to 220 and
// the slide 240 to 400, within the row's half width of 410.
constexpr glm::vec2 kStatePosition{150.0f, 0.0f};
constexpr glm::vec2 kStateSize{140.0f, 96.0f};
constexpr glm::vec2 kSlidePosition{320.0f, 0.0f};
constexpr glm::vec2 kSlideSize{160.0f, 80.0f};
// The knob's outer edge reaches 40 + 32 = 72 of the slide's half width of 80, leaving a margin of
// 8, the same as above and below it.
constexpr float kKnobTravel = 40.0f;
constexpr glm::vec2 kKnobSize{64.0f};
// Covers 80 to 390 from the centre, so its left edge lines up with the state plates of the switch
// rows.
constexpr glm::vec2 kValuePosition{235.0f, 0.0f};
constexpr glm::vec2 kValueSize{310.0f, 96.0f};
constexpr glm::vec2 kButtonSize{600.0f, 150.0f};
constexpr int kLabelFontSize = 56;
constexpr int kButtonFontSize = 64;
constexpr int kTitleFontSize = 90;
// Behind the panel the screen dims, and no finger reaches what lies under it.
constexpr glm::vec4 kBackdropColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kPanelColor{0.13f, 0.2f, 0.3f, 0.97f};
constexpr glm::vec4 kRowColor{0.22f, 0.3f, 0.42f, 1.0f};
constexpr glm::vec4 kValueColor{0.1f, 0.15f, 0.23f, 1.0f};
// Dark enough under white labels: both at least 4.5:1.
constexpr glm::vec4 kOnColor{0.2f, 0.42f, 0.05f, 1.0f};
constexpr glm::vec4 kOffColor{0.36f, 0.37f, 0.39f, 1.0f};

// Anchors at opposite corners and a zero size delta make the label fill its parent, whatever size
// that has.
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

// The row's plate and its name on the left.
RectTransform& AddPlate(RectTransform& panel, const std::string& element, std::string text, int index) {
    const glm::vec2 position{0.0f, kFirstRowY - kRowPitch * static_cast<float>(index)};
    // `text` is copied here as the object's name and moved only into the label below, so this call
    // has to come first.
    RectTransform& row = UiFactory::CreateElement(panel, text, {0.5f, 1.0f}, position, kRowSize);
    row.GetGameObject().AddComponent<Image>().SetColor(kRowColor);
    row.GetGameObject().AddComponent<UiName>(element);
    RectTransform& name = UiFactory::CreateElement(row, "Name", {0.0f, 0.5f}, {kNameX, 0.0f}, kNameSize);
    name.GetGameObject().AddComponent<Text>(std::move(text)).SetFontSize(kLabelFontSize);
    return row;
}

// `On`, `Off`, `Slide/On` and `Slide/Off` must keep these names and this nesting, since SettingsUI
// looks them up by path. Both states start active, `On` and `Off` in the same place, until the row
// is first drawn.
RectTransform& AddSwitchRow(RectTransform& panel, const std::string& element, std::string text, int index) {
    RectTransform& row = AddPlate(panel, element, std::move(text), index);
    RectTransform& on = AddState(row, "On", kStatePosition, kStateSize, kOnColor);
    on.GetGameObject().AddComponent<UiName>(element + ".on");
    AddText(on, "ON", kLabelFontSize);
    RectTransform& off = AddState(row, "Off", kStatePosition, kStateSize, kOffColor);
    off.GetGameObject().AddComponent<UiName>(element + ".off");
    AddText(off, "OFF", kLabelFontSize);
    RectTransform& slide = AddState(row, "Slide", kSlidePosition, kSlideSize, glm::vec4(1.0f));
    // Right of the slide's centre for on, left for off: two fixed knobs take turns showing, and
    // nothing moves.
    AddState(slide, "On", {kKnobTravel, 0.0f}, kKnobSize, kOnColor);
    AddState(slide, "Off", {-kKnobTravel, 0.0f}, kKnobSize, kOffColor);
    return row;
}

// The value on the right, which each press steps.
RectTransform& AddStepRow(RectTransform& panel, const std::string& element, std::string text, int index, Text*& value) {
    RectTransform& row = AddPlate(panel, element, std::move(text), index);
    RectTransform& plate = AddState(row, "Value", kValuePosition, kValueSize, kValueColor);
    // Handed back through `value` because SettingsUI writes the percentage into this text; it
    // stays empty until then.
    value = &AddText(plate, "", kLabelFontSize);
    value->GetGameObject().AddComponent<UiName>(element + ".value");
    return row;
}

// A press anywhere on the row calls `handler`.
void Listen(RectTransform& row, SettingsUI& settingsUI, void (SettingsUI::*handler)()) {
    // The Button goes on the row's own object, beside the plate's Image. The listener keeps a
    // reference to `settingsUI`, which must outlive it.
    row.GetGameObject().AddComponent<Button>().AddListener([&settingsUI, handler] { (settingsUI.*handler)(); });
}

}  // namespace

SettingsUI& SettingsUIBuilder::Build(RectTransform& parent) {
    RectTransform& backdrop = UiFactory::CreateStretched(parent, "SettingsUI");
    GameObject& object = backdrop.GetGameObject();
    object.AddComponent<Image>().SetColor(kBackdropColor);
    object.AddComponent<UiName>("settings");
    RectTransform& panel = UiFactory::CreateElement(backdrop, "Panel", glm::vec2(0.5f), glm::vec2(0.0f), kPanelSize);
    panel.GetGameObject().AddComponent<Image>().SetColor(kPanelColor);
    RectTransform& title = UiFactory::CreateElement(panel, "Title", {0.5f, 1.0f}, {0.0f, kTitleY}, {760.0f, 140.0f});
    Text& titleText = title.GetGameObject().AddComponent<Text>("SETTINGS");
    titleText.SetFontSize(kTitleFontSize);
    titleText.SetFont(DrawFont::Display);

    // Every pointer has to be set before the component is added below, because SettingsUI copies
    // the struct and would not see later changes.
    SettingsUI::Rows rows;
    rows.sound = &AddSwitchRow(panel, "settings.sound", "SOUND", 0);
    rows.haptic = &AddSwitchRow(panel, "settings.haptic", "VIBRATION", 1);
    // This call fills rows.hapticStrength with the value's text; the row itself is kept apart
    // because only its listener needs it.
    RectTransform& strength = AddStepRow(panel, "settings.hapticStrength", "STRENGTH", 2, rows.hapticStrength);
    rows.tapMode = &AddSwitchRow(panel, "settings.tapMode", "TAP TO HOLD", 3);
    rows.slowSpeed = &AddSwitchRow(panel, "settings.slowSpeed", "SLOW GAME", 4);
    rows.reducedMotion = &AddSwitchRow(panel, "settings.reducedMotion", "LESS MOTION", 5);
    rows.ghost = &AddSwitchRow(panel, "settings.ghost", "GHOST", 6);
    // Anchored to the panel's bottom edge, so it spans 120 to 270 above it and does not shift with
    // the rows.
    Button& close = ScreenButton::Add(panel, "Close", "settings.close", "CLOSE", {{0.5f, 0.0f}, {0.0f, 120.0f}, kButtonSize},
                                      kButtonFontSize);

    SettingsUI& settingsUI = object.AddComponent<SettingsUI>(rows);
    Listen(*rows.sound, settingsUI, &SettingsUI::OnClickSoundBtn);
    Listen(*rows.haptic, settingsUI, &SettingsUI::OnClickHapticBtn);
    Listen(strength, settingsUI, &SettingsUI::OnClickHapticStrengthBtn);
    Listen(*rows.tapMode, settingsUI, &SettingsUI::OnClickTapModeBtn);
    Listen(*rows.slowSpeed, settingsUI, &SettingsUI::OnClickSlowSpeedBtn);
    Listen(*rows.reducedMotion, settingsUI, &SettingsUI::OnClickReducedMotionBtn);
    Listen(*rows.ghost, settingsUI, &SettingsUI::OnClickGhostBtn);
    close.AddListener([&settingsUI] { settingsUI.OnClickClose(); });
    // Hidden until a screen activates this object; OnClickClose deactivates the same one.
    object.SetActive(false);
    return settingsUI;
}

}  // namespace plunge
