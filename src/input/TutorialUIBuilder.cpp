#include "input/TutorialUIBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "input/TutorialUI.h"

namespace plunge {

namespace {

// Stage 0 lands between its ring marks from a bend of 0.44 to 0.64, its centre at 0.55: the jump
// the tutorial allows takes the bend of the pause, just past this, so the first dive lands near
// the centre with the verdict for it.
constexpr float kRequiredForce = 0.54f;
// One flip: a first flight on stage 0 lasts about 2 s, room for one turn and the straightening.
constexpr int kRequiredFlip = 0;
constexpr int kInfoFontSize = 84;
constexpr glm::vec2 kInfoPosition{0.0f, -520.0f};
constexpr glm::vec2 kInfoSize{1000.0f, 180.0f};

}  // namespace

TutorialUI& TutorialUIBuilder::Build(Canvas& canvas, UserInputHandler& userInputHandler) {
    RectTransform& root = UiFactory::CreateElement(canvas.Rect(), "TutorialUI");
    root.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    root.SetSizeDelta(glm::vec2(0.0f));

    // A label only, no raycast target: the answer to an instruction is a touch anywhere.
    RectTransform& info = UiFactory::CreateElement(root, "InfoPanel", {0.5f, 1.0f}, kInfoPosition, kInfoSize);
    GameObject& panel = info.GetGameObject();
    panel.AddComponent<UiName>("tutorial.info");
    Text& infoText = panel.AddComponent<Text>();
    infoText.SetFontSize(kInfoFontSize);
    panel.SetActive(false);

    TutorialUI& tutorialUI = root.GetGameObject().AddComponent<TutorialUI>(TutorialUI::Elements{
        .infoPanel = &panel,
        .infoText = &infoText,
        .userInputHandler = &userInputHandler,
        .requiredForce = kRequiredForce,
        .requiredFlip = kRequiredFlip,
    });
    root.GetGameObject().SetActive(false);
    return tutorialUI;
}

}  // namespace plunge
