/*
 * Assembles the in-game layer as a tree of rectangles and hands their pointers to one InGameUI
 * component through its Elements struct. Pictures, badges and the retry button come from local
 * helpers, while the power gauge comes from its own builder. The parts have to exist before
 * InGameUI is added, since its constructor takes them, and the retry click is bound last because
 * its listener needs that component.
 */
#include "ui/ingame/InGameUIBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "ui/ingame/ElementLayout.h"
#include "ui/ingame/InGameUI.h"
#include "ui/ingame/NamedSprite.h"
#include "ui/ingame/RoundGaugeUIBuilder.h"

#include <string>

namespace plunge {

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kFlipAnchorPosition{0.0f, 450.0f};
// The four accuracy badges and the smash badge share this place, so two shown together would
// overlap.
constexpr glm::vec2 kBadgePosition{0.0f, 250.0f};
constexpr glm::vec2 kBadgeSize{600.0f, 240.0f};
constexpr glm::vec2 kBullsEyePosition{0.0f, -150.0f};
constexpr glm::vec2 kBullsEyeSize{260.0f, 260.0f};
constexpr glm::vec2 kSmashSize{700.0f, 300.0f};
// The anchor is the parent's (1, 1) corner, and the negative offsets in kRetryPosition lead from
// there back into the layer.
constexpr glm::vec2 kRetryCorner{1.0f, 1.0f};
constexpr glm::vec2 kRetryPosition{-60.0f, -220.0f};
constexpr glm::vec2 kRetrySize{180.0f, 180.0f};
constexpr glm::vec2 kFlipPictureSize{420.0f, 180.0f};
constexpr int kFlipPictureCount = 10;

// A hidden badge: a picture named for scripts and the trace.
RectTransform& AddBadge(RectTransform& layer, const std::string& element, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = UiFactory::CreateElement(layer, element, kCentre, position, size);
    GameObject& object = rect.GetGameObject();
    // A badge is no raycast target, so it does not take presses meant for what lies beneath it.
    // The retry button's image leaves that setting alone, as it has to be clickable.
    object.AddComponent<Image>(NamedSprite(element, size)).SetRaycastTarget(false);
    object.AddComponent<UiName>(element);
    object.SetActive(false);
    return rect;
}

RectTransform& AddRetryButton(RectTransform& layer) {
    RectTransform& rect = UiFactory::CreateElement(layer, "ingame.retry", kRetryCorner, kRetryPosition, kRetrySize);
    GameObject& object = rect.GetGameObject();
    object.AddComponent<Image>(NamedSprite("ingame.retry", kRetrySize));
    object.AddComponent<Button>();
    object.AddComponent<UiName>("ingame.retry");
    object.SetActive(false);
    return rect;
}

std::vector<Sprite> FlipPictures() {
    std::vector<Sprite> pictures;
    // Names count from 1 but entries from 0: "ingame.flip.3" lands in entry 2. InGameUI needs at
    // least ten entries, so kFlipPictureCount must not drop below 10.
    for (int flips = 1; flips <= kFlipPictureCount; ++flips) {
        pictures.push_back(NamedSprite("ingame.flip." + std::to_string(flips), kFlipPictureSize));
    }
    return pictures;
}

}  // namespace

InGameUI& InGameUIBuilder::Build(Canvas& canvas) {
    RectTransform& layer = UiFactory::CreateElement(canvas.Rect(), "InGame");
    StretchOverParent(layer);

    InGameUI::Elements elements;
    // The anchor has no size and no image; it only marks a position.
    elements.flipPosition = &UiFactory::CreateElement(layer, "FlipPosition", kCentre, kFlipAnchorPosition, {0.0f, 0.0f});
    elements.perfect = &AddBadge(layer, "ingame.accuracy.perfect", kBadgePosition, kBadgeSize);
    elements.great = &AddBadge(layer, "ingame.accuracy.great", kBadgePosition, kBadgeSize);
    elements.nice = &AddBadge(layer, "ingame.accuracy.nice", kBadgePosition, kBadgeSize);
    elements.splash = &AddBadge(layer, "ingame.accuracy.splash", kBadgePosition, kBadgeSize);
    elements.bullsEye = &AddBadge(layer, "ingame.center.bullseye", kBullsEyePosition, kBullsEyeSize);
    elements.smash = &AddBadge(layer, "ingame.smash", kBadgePosition, kSmashSize);
    elements.roundGauge = &RoundGaugeUIBuilder::Build(layer);
    RectTransform& retry = AddRetryButton(layer);
    elements.retryButton = &retry;
    elements.flipImages = FlipPictures();

    GameObject& object = layer.GetGameObject();
    // The struct is moved from here on, which is why the button is reached through the separate
    // `retry` reference below.
    InGameUI& inGameUI = object.AddComponent<InGameUI>(std::move(elements));
    // The listener holds a plain reference to the component, which sits on the layer above the
    // button.
    retry.GetGameObject().GetComponent<Button>()->AddListener([&inGameUI] { inGameUI.OnClickRetry(); });
    object.SetActive(false);
    return inGameUI;
}

}  // namespace plunge
