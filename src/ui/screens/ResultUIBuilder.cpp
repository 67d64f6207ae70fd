#include "ui/screens/ResultUIBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "ui/ingame/DropDownTextUI.h"
#include "ui/screens/ResultUI.h"
#include "ui/screens/ScreenButton.h"
#include "ui/screens/SettingsUI.h"
#include "ui/screens/SettingsUIBuilder.h"

#include <functional>
#include <string>

namespace plunge {

namespace {

constexpr glm::vec2 kPanelSize{860.0f, 900.0f};
constexpr glm::vec2 kButtonSize{600.0f, 170.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr int kButtonFontSize = 72;
// Replay is a side way, smaller than the way on.
constexpr glm::vec2 kReplaySize{440.0f, 130.0f};
constexpr int kReplayFontSize = 60;
// Bottom left, under the panel: the top holds the map's progress.
constexpr ScreenButton::Place kSettingsPlace{{0.0f, 0.0f}, {200.0f, 250.0f}, {320.0f, 120.0f}};
// Under the panel at the bottom right, across from the settings: the panel has no room left.
constexpr ScreenButton::Place kSharePlace{{1.0f, 0.0f}, {-90.0f, -260.0f}, {320.0f, 120.0f}};
// The corner buttons' names fit their plates, as the lobby's settings button does.
constexpr int kCornerFontSize = 64;
// A deep blue dims the scene without turning the fanfare's gold to olive, as black did.
constexpr glm::vec4 kBackdropColor{0.03f, 0.08f, 0.2f, 0.55f};
// Deep enough under the white title and its outline: 4.5:1 or better.
constexpr glm::vec4 kSuccessColor{0.08f, 0.36f, 0.62f, 1.0f};
constexpr glm::vec4 kFailColor{0.3f, 0.32f, 0.37f, 1.0f};
constexpr glm::vec4 kFanfareColor{1.0f, 0.93f, 0.6f, 0.2f};

RectTransform& Panel(RectTransform& parent, std::string name, std::string element, std::string title, glm::vec4 color) {
    RectTransform& panel = UiFactory::CreateElement(parent, std::move(name), glm::vec2(0.5f), glm::vec2(0.0f), kPanelSize);
    panel.GetGameObject().AddComponent<Image>().SetColor(color);
    panel.GetGameObject().AddComponent<UiName>(std::move(element));
    RectTransform& heading = UiFactory::CreateElement(panel, "Title", {0.5f, 1.0f}, {0.0f, -160.0f}, {800.0f, 200.0f});
    Text& headingText = heading.GetGameObject().AddComponent<Text>(std::move(title));
    headingText.SetFontSize(110);
    headingText.SetFont(DrawFont::Display);
    heading.GetGameObject().AddComponent<DropDownTextUI>(heading);
    panel.GetGameObject().SetActive(false);
    return panel;
}

void AddButton(RectTransform& panel, std::string element, std::string text, ScreenButton::Place place,
               std::function<void()> onClick, int fontSize = kButtonFontSize) {
    std::string object = text;
    ScreenButton::Add(panel, std::move(object), std::move(element), std::move(text), place, fontSize)
        .AddListener(std::move(onClick));
}

}  // namespace

ResultUIBuilder::Built ResultUIBuilder::Build(Canvas& canvas) {
    RectTransform& root = UiFactory::CreateStretched(canvas.Rect(), "ResultUI");

    // The backdrop takes every finger, so nothing reaches the game under the result.
    RectTransform& bg = UiFactory::CreateStretched(root, "Backdrop");
    bg.GetGameObject().AddComponent<Image>().SetColor(kBackdropColor);
    bg.GetGameObject().SetActive(false);

    RectTransform& fanfare = UiFactory::CreateStretched(root, "Fanfare");
    Image& glow = fanfare.GetGameObject().AddComponent<Image>();
    glow.SetColor(kFanfareColor);
    glow.SetRaycastTarget(false);
    fanfare.GetGameObject().SetActive(false);

    RectTransform& success = Panel(root, "SuccessPanel", "result.success", "CLEAR!", kSuccessColor);
    RectTransform& fail = Panel(root, "FailPanel", "result.fail", "FAILED", kFailColor);

    ResultUI& resultUI = root.GetGameObject().AddComponent<ResultUI>(ResultUI::Elements{
        .fanfare = &fanfare.GetGameObject(), .successPanel = &success, .failPanel = &fail, .bg = &bg.GetGameObject()});
    AddButton(success, "result.next", "NEXT", {kBottom, {0.0f, 180.0f}, kButtonSize}, [&resultUI] { resultUI.OnClickNext(); });
    AddButton(fail, "result.retry", "RETRY", {kBottom, {0.0f, 380.0f}, kButtonSize}, [&resultUI] { resultUI.OnClickRetry(); });
    AddButton(fail, "result.skip", "SKIP", {kBottom, {0.0f, 160.0f}, kButtonSize}, [&resultUI] { resultUI.OnClickSkip(); });
    // Above each panel's own buttons, under its title.
    const auto replay = [&resultUI] { resultUI.OnClickReplay(); };
    AddButton(success, "result.replay", "REPLAY", {kBottom, {0.0f, 390.0f}, kReplaySize}, replay, kReplayFontSize);
    AddButton(fail, "result.replay", "REPLAY", {kBottom, {0.0f, 570.0f}, kReplaySize}, replay, kReplayFontSize);

    AddButton(success, "result.share", "SHARE", kSharePlace, [&resultUI] { resultUI.OnClickShare(); }, kCornerFontSize);
    AddButton(fail, "result.share", "SHARE", kSharePlace, [&resultUI] { resultUI.OnClickShare(); }, kCornerFontSize);

    // On the canvas after the result, so the panel lies over the result's own buttons and the
    // lobby can open it too.
    SettingsUI& settingsUI = SettingsUIBuilder::Build(canvas.Rect());
    AddButton(bg, "result.settings", "SETTINGS", kSettingsPlace, [&settingsUI] { settingsUI.GetGameObject().SetActive(true); },
              kCornerFontSize);

    root.GetGameObject().SetActive(false);
    return {resultUI, settingsUI};
}

}  // namespace plunge
