#include "ui/screens/LobbyUIBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "ui/ingame/BlinkTextUI.h"
#include "ui/ingame/NamedSprite.h"
#include "ui/screens/LobbyUI.h"
#include "ui/screens/MissionGuideImage.h"
#include "ui/screens/ScreenButton.h"
#include "ui/screens/ToggleButtonUI.h"

namespace plunge {

namespace {

constexpr int kPromptFontSize = 80;
constexpr int kLabelFontSize = 64;
constexpr int kTitleFontSize = 90;
constexpr glm::vec2 kPanelSize{860.0f, 1460.0f};
constexpr glm::vec2 kButtonSize{600.0f, 140.0f};
constexpr glm::vec2 kStepSize{160.0f, 140.0f};
constexpr glm::vec2 kTrackSize{220.0f, 100.0f};
constexpr glm::vec2 kBallSize{90.0f};
constexpr float kBallTravel = 60.0f;
constexpr glm::vec2 kGuideSize{800.0f};
constexpr glm::vec4 kPanelColor{0.13f, 0.2f, 0.3f, 0.95f};
constexpr glm::vec4 kTrackColor{0.9f, 0.9f, 0.92f, 1.0f};
constexpr glm::vec4 kPromptPlateColor{0.02f, 0.03f, 0.08f, 0.8f};
// The hint's white line reads on this plate over any sky or water.
constexpr glm::vec4 kHintPlateColor{0.05f, 0.08f, 0.14f, 0.75f};
constexpr int kHintFontSize = 56;
// Invisible, yet it takes every finger while a guide shows.
constexpr glm::vec4 kBlockerColor{0.0f, 0.0f, 0.0f, 0.0f};

Text& AddLabel(RectTransform& parent, std::string text, int fontSize) {
    Text& label = UiFactory::CreateStretched(parent, "Label").GetGameObject().AddComponent<Text>(std::move(text));
    label.SetFontSize(fontSize);
    return label;
}

// The listener is bound once LobbyUI exists.
Button& AddButton(RectTransform& parent, std::string element, std::string text, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size) {
    std::string object = text;
    return ScreenButton::Add(parent, std::move(object), std::move(element), std::move(text), {anchor, position, size},
                             kLabelFontSize);
}

// A labelled row with a switch on its right: a track the finger presses, two rest points, the ball.
ToggleButtonUI& AddSwitch(RectTransform& panel, std::string element, std::string text, float y) {
    RectTransform& row = UiFactory::CreateElement(panel, text, {0.5f, 1.0f}, {0.0f, y}, {760.0f, 140.0f});
    // Left of the switch, whose track starts 400 in: the name must not run under it.
    RectTransform& name = UiFactory::CreateElement(row, "Name", {0.0f, 0.5f}, {30.0f, 0.0f}, {360.0f, 120.0f});
    name.GetGameObject().AddComponent<Text>(std::move(text)).SetFontSize(kLabelFontSize);
    RectTransform& track = UiFactory::CreateElement(row, "Switch", {1.0f, 0.5f}, {-140.0f, 0.0f}, kTrackSize);
    track.GetGameObject().AddComponent<Image>().SetColor(kTrackColor);
    track.GetGameObject().AddComponent<UiName>(std::move(element));
    RectTransform& on = UiFactory::CreateElement(track, "ActiveBallPos", glm::vec2(0.5f), {kBallTravel, 0.0f});
    RectTransform& off = UiFactory::CreateElement(track, "InActiveBallPos", glm::vec2(0.5f), {-kBallTravel, 0.0f});
    RectTransform& ball = UiFactory::CreateElement(track, "Ball", glm::vec2(0.5f), {kBallTravel, 0.0f}, kBallSize);
    Image& ballImage = ball.GetGameObject().AddComponent<Image>();
    ballImage.SetColor(ToggleButtonUI::kActiveColor);
    ballImage.SetRaycastTarget(false);
    return track.GetGameObject().AddComponent<ToggleButtonUI>(ToggleButtonUI::Elements{.activeBallPos = &on.GetTransform(),
        .inActiveBallPos = &off.GetTransform(), .ball = &ball.GetTransform(), .ballImage = &ballImage});
}

// One line above the start prompt, on a plate of its own; it takes no touch.
Text& AddHint(RectTransform& root) {
    RectTransform& plate = UiFactory::CreateElement(root, "Hint", {0.5f, 0.0f}, {0.0f, 590.0f}, {860.0f, 100.0f});
    Image& image = plate.GetGameObject().AddComponent<Image>();
    image.SetColor(kHintPlateColor);
    image.SetRaycastTarget(false);
    plate.GetGameObject().AddComponent<UiName>("lobby.hint");
    Text& hint = AddLabel(plate, "", kHintFontSize);
    plate.GetGameObject().SetActive(false);
    return hint;
}

MissionGuideImage& AddGuide(RectTransform& root) {
    RectTransform& blocker = UiFactory::CreateStretched(root, "GuideBlocker");
    Image& inputBlock = blocker.GetGameObject().AddComponent<Image>();
    inputBlock.SetColor(kBlockerColor);
    blocker.GetGameObject().SetActive(false);
    RectTransform& picture = UiFactory::CreateElement(root, "GuideImage", glm::vec2(0.5f), glm::vec2(0.0f), kGuideSize);
    Image& image = picture.GetGameObject().AddComponent<Image>();
    picture.GetGameObject().AddComponent<UiName>("lobby.guide");
    picture.GetGameObject().SetActive(false);
    return root.GetGameObject().AddComponent<MissionGuideImage>(MissionGuideImage::Elements{.image = &image,
        .inputBlock = &inputBlock, .flipSprite = NamedSprite("guide_flip", kGuideSize),
        .centerSprite = NamedSprite("guide_center", kGuideSize), .angleSprite = NamedSprite("guide_angle", kGuideSize)});
}

}  // namespace

LobbyUI& LobbyUIBuilder::Build(Canvas& canvas, const std::string& socialUrl) {
    // No raycast target on the lobby itself: a touch on the open field starts the attempt.
    RectTransform& root = UiFactory::CreateStretched(canvas.Rect(), "LobbyUI");
    root.GetGameObject().AddComponent<UiName>("lobby");

    RectTransform& prompt = UiFactory::CreateElement(root, "Prompt", {0.5f, 0.0f}, {0.0f, 420.0f}, {640.0f, 150.0f});
    prompt.GetGameObject().AddComponent<UiName>("lobby.prompt");
    // On a plate, so the prompt reads over the pool and the sky even at the low point of its blink.
    Image& promptPlate = prompt.GetGameObject().AddComponent<Image>();
    promptPlate.SetColor(kPromptPlateColor);
    promptPlate.SetRaycastTarget(false);
    Text& guideText = AddLabel(prompt, "TAP TO DIVE", kPromptFontSize);
    guideText.GetGameObject().AddComponent<BlinkTextUI>(guideText);
    prompt.GetGameObject().SetActive(false);

    // Scene order is drawing order: the guide's blocker, built last, lies over every control.
    // Bottom left, between the banner and the prompt: the top holds the map's progress and missions.
    Button& settings = AddButton(root, "lobby.settings", "SETTINGS", {0.0f, 0.0f}, {200.0f, 250.0f}, {320.0f, 120.0f});
    // Across from the settings: the stage's clearing dive, offered to a player who keeps failing.
    Button& showMe = AddButton(root, "lobby.showme", "SHOW ME", {1.0f, 0.0f}, {-200.0f, 250.0f}, {320.0f, 120.0f});
    showMe.GetGameObject().SetActive(false);
    Text& hint = AddHint(root);
    RectTransform& panel = UiFactory::CreateElement(root, "SettingsPanel", glm::vec2(0.5f), glm::vec2(0.0f), kPanelSize);
    panel.GetGameObject().AddComponent<Image>().SetColor(kPanelColor);
    panel.GetGameObject().AddComponent<UiName>("lobby.settings.panel");
    RectTransform& title = UiFactory::CreateElement(panel, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {760.0f, 140.0f});
    Text& titleText = title.GetGameObject().AddComponent<Text>("SETTINGS");
    titleText.SetFontSize(kTitleFontSize);
    titleText.SetFont(DrawFont::Display);
    ToggleButtonUI& sound = AddSwitch(panel, "lobby.sound", "SOUND", -280.0f);
    ToggleButtonUI& haptic = AddSwitch(panel, "lobby.haptic", "VIBRATION", -440.0f);
    Button& prev = AddButton(panel, "lobby.prev", "<", {0.5f, 1.0f}, {-250.0f, -620.0f}, kStepSize);
    AddLabel(UiFactory::CreateElement(panel, "Stage", {0.5f, 1.0f}, {0.0f, -620.0f}, {300.0f, 140.0f}), "STAGE",
             kLabelFontSize);
    Button& next = AddButton(panel, "lobby.next", ">", {0.5f, 1.0f}, {250.0f, -620.0f}, kStepSize);
    Button& options = AddButton(panel, "lobby.options", "PLAY OPTIONS", {0.5f, 0.0f}, {0.0f, 500.0f}, kButtonSize);
    Button& link = AddButton(panel, "lobby.link", "MORE GAMES", {0.5f, 0.0f}, {0.0f, 300.0f}, kButtonSize);
    Button& close = AddButton(panel, "lobby.settings.close", "CLOSE", {0.5f, 0.0f}, {0.0f, 120.0f}, kButtonSize);
    panel.GetGameObject().SetActive(false);
    MissionGuideImage& guide = AddGuide(root);

    LobbyUI& lobbyUI = root.GetGameObject().AddComponent<LobbyUI>(LobbyUI::Elements{.guideText = &guideText,
        .settingsPanel = &panel, .soundSettingBtn = &sound, .hapticSettingBtn = &haptic, .missionGuideImage = &guide,
        .showMeButton = showMe.GetGameObject().GetComponent<RectTransform>(), .hintText = &hint});
    showMe.AddListener([&lobbyUI] { lobbyUI.OnClickShowMe(); });
    settings.AddListener([&lobbyUI] { lobbyUI.OnClickSettings(); });
    sound.GetGameObject().AddComponent<Button>().AddListener([&lobbyUI] { lobbyUI.OnClickSound(); });
    haptic.GetGameObject().AddComponent<Button>().AddListener([&lobbyUI] { lobbyUI.OnClickHaptic(); });
    prev.AddListener([&lobbyUI] { lobbyUI.OnClickNextBtn(-1); });
    next.AddListener([&lobbyUI] { lobbyUI.OnClickNextBtn(1); });
    options.AddListener([&lobbyUI] { lobbyUI.OnClickOptions(); });
    link.AddListener([&lobbyUI, socialUrl] { lobbyUI.OnClickSocial(socialUrl); });
    close.AddListener([&lobbyUI] { lobbyUI.OnClickSettingsClose(); });

    root.GetGameObject().SetActive(false);
    return lobbyUI;
}

}  // namespace plunge
