#include "ui/ingame/TransitionUIBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "ui/ingame/ElementLayout.h"
#include "ui/ingame/TransitionUI.h"

namespace plunge {

namespace {

constexpr glm::vec4 kCoverColor{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

TransitionUI& TransitionUIBuilder::Build(Canvas& canvas) {
    RectTransform& rect = UiFactory::CreateElement(canvas.Rect(), "Transition");
    StretchOverParent(rect);
    GameObject& object = rect.GetGameObject();
    Image& cover = object.AddComponent<Image>();
    cover.SetColor(kCoverColor);
    // The cover hides the lobby's rebuild; it does not hold back the first touch of the lobby.
    cover.SetRaycastTarget(false);
    object.AddComponent<UiName>("transition.cover");
    TransitionUI& transition = object.AddComponent<TransitionUI>(cover);
    object.SetActive(false);
    return transition;
}

}  // namespace plunge
