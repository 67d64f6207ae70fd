#include "ui/screens/LobbyUIBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "ui/screens/LobbyUI.h"

namespace plunge {

namespace {
constexpr int kPromptFontSize = 80;
}  // namespace

LobbyUI& LobbyUIBuilder::Build(Canvas& canvas) {
    // No raycast target on the lobby itself: a touch on the open field starts the attempt.
    RectTransform& root = UiFactory::CreateElement(canvas.Rect(), "LobbyUI");
    root.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    root.SetSizeDelta(glm::vec2(0.0f));
    root.GetGameObject().AddComponent<UiName>("lobby");

    RectTransform& prompt = UiFactory::CreateElement(root, "Prompt", {0.5f, 0.0f}, {0.0f, 420.0f}, {900.0f, 160.0f});
    prompt.GetGameObject().AddComponent<UiName>("lobby.prompt");
    RectTransform& label = UiFactory::CreateElement(prompt, "GuideText");
    label.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    label.SetSizeDelta(glm::vec2(0.0f));
    Text& guideText = label.GetGameObject().AddComponent<Text>("TAP TO DIVE");
    guideText.SetFontSize(kPromptFontSize);
    prompt.GetGameObject().SetActive(false);

    LobbyUI& lobbyUI = root.GetGameObject().AddComponent<LobbyUI>(guideText);
    root.GetGameObject().SetActive(false);
    return lobbyUI;
}

}  // namespace plunge
