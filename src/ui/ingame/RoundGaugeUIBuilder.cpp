/*
 * Builds the gauge's pictures as children of one square rectangle, then adds the RoundGaugeUI that
 * drives them. AddPicture makes a centred image, and AddArc and AddNeedle turn such an image into
 * a fillable arc or a needle with its pivot at one end. Those settings must match the angles
 * RoundGaugeUI computes: power 0 points left and growing power runs clockwise. The component
 * copies the part pointers when it is constructed, so it is added after all of them are set.
 */
#include "ui/ingame/RoundGaugeUIBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "ui/ingame/NamedSprite.h"
#include "ui/ingame/RoundGaugeUI.h"
#include "ui/ingame/ScaleUpTextUI.h"

namespace plunge {

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kGaugeSize{600.0f, 600.0f};
// The gauge's half width is 300, so a needle of 290 from the centre ends 10 short of the edge.
constexpr glm::vec2 kNeedleSize{290.0f, 24.0f};
constexpr glm::vec2 kVerdictPosition{0.0f, 380.0f};
constexpr glm::vec2 kVerdictSize{700.0f, 140.0f};
constexpr int kVerdictFontSize = 110;
// Each release parents a gauge particle to the gauge until it ends itself: room for a few at
// once, so no release has to make any.
constexpr std::size_t kReleaseParticlesAtOnce = 4;

Image& AddPicture(RectTransform& parent, const char* name, const char* sprite, glm::vec2 size) {
    RectTransform& rect = UiFactory::CreateElement(parent, name, kCentre, {0.0f, 0.0f}, size);
    Image& image = rect.GetGameObject().AddComponent<Image>(NamedSprite(sprite, size));
    // The gauge opens over the finger, so its pictures must not take the touch.
    image.SetRaycastTarget(false);
    return image;
}

// A half-circle arc that grows clockwise from the needle's rest direction (left) over the top.
Image& AddArc(RectTransform& parent, const char* name, const char* sprite, glm::vec4 color) {
    Image& arc = AddPicture(parent, name, sprite, kGaugeSize);
    arc.SetType(ImageType::Filled);
    // A fill of 1 is half a circle, the same span PowerAngle gives to power 1. Another method or
    // origin would part the arcs from the needles.
    arc.SetFillMethod(FillMethod::Radial180);
    arc.SetFillOrigin(FillOrigin::Left);
    arc.SetFillClockwise(true);
    arc.SetColor(color);
    return arc;
}

// A needle pointing left from the gauge's centre, turning about it.
Image& AddNeedle(RectTransform& parent, const char* name, glm::vec4 color) {
    Image& needle = AddPicture(parent, name, "gauge.needle", kNeedleSize);
    RectTransform& rect = *needle.Rect();
    // The pivot moves to the middle of the right edge, which then has to lie on the gauge's
    // centre; a rotation swings the left end round it.
    rect.SetPivot({1.0f, 0.5f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    needle.SetColor(color);
    return needle;
}

}  // namespace

RoundGaugeUI& RoundGaugeUIBuilder::Build(RectTransform& parent) {
    RectTransform& rect = UiFactory::CreateElement(parent, "Gauge", kCentre, {0.0f, 0.0f}, kGaugeSize);
    GameObject& object = rect.GetGameObject();
    object.AddComponent<UiName>("ingame.gauge");

    RoundGaugeUI::Elements elements;
    elements.rect = &rect;
    elements.bg = &AddPicture(rect, "Background", "gauge.bg", kGaugeSize);
    elements.mask = &AddArc(rect, "Zone", "gauge.arc", {0.2f, 0.9f, 0.3f, 1.0f});
    elements.gauge = &AddArc(rect, "Fill", "gauge.arc", {1.0f, 0.8f, 0.1f, 1.0f});
    // Zone, fill and flash share one sprite and size, so equal fill amounts cover each other
    // exactly.
    elements.onStopScreen = &AddArc(rect, "Flash", "gauge.arc", {1.0f, 1.0f, 1.0f, 1.0f});
    elements.lastFit = &AddNeedle(rect, "LastNeedle", {0.6f, 0.6f, 0.6f, 1.0f});
    elements.clearFit = &AddNeedle(rect, "ClearNeedle", {0.2f, 0.85f, 1.0f, 1.0f});
    elements.clearFit->GetGameObject().AddComponent<UiName>("ingame.gauge.clear");
    // Hidden until RoundGaugeUI::Initialize finds a clearing power to show.
    elements.clearFit->GetGameObject().SetActive(false);
    elements.endFit = &AddNeedle(rect, "Needle", {1.0f, 1.0f, 1.0f, 1.0f});

    RectTransform& verdictRect = UiFactory::CreateElement(rect, "Verdict", kCentre, kVerdictPosition, kVerdictSize);
    Text& verdict = verdictRect.GetGameObject().AddComponent<Text>();
    verdict.SetFontSize(kVerdictFontSize);
    verdict.SetFont(DrawFont::Display);
    verdictRect.GetGameObject().AddComponent<UiName>("ingame.gauge.verdict");
    // It sits on the label's own object, so each time RoundGaugeUI switches the verdict on, its
    // OnEnable runs and the label grows.
    verdictRect.GetGameObject().AddComponent<ScaleUpTextUI>(verdict);
    elements.reactionText = &verdict;

    // Counted after the last part is made: seven pictures and the verdict give 8 children, so 12
    // places are reserved.
    object.ReserveChildren(static_cast<std::size_t>(rect.GetTransform().ChildCount()) + kReleaseParticlesAtOnce);
    RoundGaugeUI& gauge = object.AddComponent<RoundGaugeUI>(elements);
    // Switched off last, when the gauge is complete; RoundGaugeUI::Initialize switches it on for
    // an attempt.
    object.SetActive(false);
    return gauge;
}

}  // namespace plunge
