/*
 * Assembles the loading screen as one stretched root that carries the background and the
 * controller, with the logo as its child, so switching the root off hides both.
 */
#include "ui/ingame/GameLoadingUIBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "ui/ingame/ElementLayout.h"
#include "ui/ingame/NamedSprite.h"

namespace plunge {

namespace {

constexpr glm::vec2 kLogoSize{640.0f, 640.0f};
constexpr glm::vec4 kBackgroundColor{0.05f, 0.35f, 0.6f, 1.0f};
// Alpha 0 is the start of the fade that GameLoadingUI runs up to 1 on GameLoading.
constexpr glm::vec4 kLogoStartColor{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

GameLoadingUI& GameLoadingUIBuilder::Build(Canvas& canvas, float loadingTime) {
    RectTransform& screen = UiFactory::CreateElement(canvas.Rect(), "GameLoading");
    StretchOverParent(screen);
    GameObject& object = screen.GetGameObject();
    object.AddComponent<Image>().SetColor(kBackgroundColor);

    RectTransform& logoRect = UiFactory::CreateElement(screen, "Logo", {0.5f, 0.5f}, {0.0f, 0.0f}, kLogoSize);
    Image& logo = logoRect.GetGameObject().AddComponent<Image>(NamedSprite("loading.logo", kLogoSize));
    logo.SetColor(kLogoStartColor);
    // The logo is only a picture and takes no pointer hits.
    logo.SetRaycastTarget(false);
    logoRect.GetGameObject().AddComponent<UiName>("loading.logo");

    // Added last because the controller's constructor needs the finished logo image.
    return object.AddComponent<GameLoadingUI>(logo, loadingTime);
}

}  // namespace plunge
