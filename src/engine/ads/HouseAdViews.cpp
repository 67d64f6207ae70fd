/*
 * Builds the two kinds of house-ad view in code: a full-screen overlay with a title and a close
 * button, and a banner bar at the bottom. Both builders start from an inactive canvas root, hang
 * their elements on its rect and return the root object, which is the one a caller switches on and
 * off. The views are not kept here: the caller holds on to the returned object, and what closing
 * does is left to the callback it passed in.
 */
#include "engine/ads/HouseAdViews.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"

namespace plunge {

namespace {
// Sizes in reference pixels (1080 x 1920).
constexpr glm::vec2 kTitleSize{960.0f, 360.0f};
// Positive y goes up, as the close button's negative y goes down from the top edge, so this lifts
// the title above the centre.
constexpr glm::vec2 kTitleOffset{0.0f, 160.0f};
constexpr int kTitleFontSize = 72;
constexpr glm::vec2 kCloseSize{140.0f, 140.0f};
constexpr glm::vec2 kCloseOffset{-40.0f, -40.0f};  // in from the top right corner
constexpr int kCloseFontSize = 64;
// A phone banner of 320 x 50 points at three pixels a point.
constexpr glm::vec2 kBannerSize{960.0f, 150.0f};
constexpr int kBannerFontSize = 48;

constexpr glm::vec4 kBackdropColor{0.06f, 0.08f, 0.14f, 0.96f};
constexpr glm::vec4 kCloseColor{0.85f, 0.85f, 0.88f, 1.0f};
constexpr glm::vec4 kBannerColor{0.12f, 0.36f, 0.62f, 1.0f};
constexpr glm::vec4 kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCloseLabelColor{0.1f, 0.1f, 0.12f, 1.0f};

// Anchors on opposite corners with a zero size delta give the rect its parent's size: a label in
// the 960 x 360 title box is 960 x 360 too.
void Stretch(RectTransform& rect) {
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(glm::vec2(0.0f));
    rect.SetAnchoredPosition(glm::vec2(0.0f));
}
}  // namespace

// The object is switched off before the canvas is added, so the view is put together on an
// inactive root. The canvas rect comes back as the parent for the view's elements.
RectTransform& HouseAdViews::HiddenCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& root = scene.CreateObject(name);
    root.SetActive(false);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.Refresh();
    return canvas.Rect();
}

void HouseAdViews::AddLabel(RectTransform& parent, std::string text, int fontSize, glm::vec4 color) {
    RectTransform& rect = UiFactory::CreateElement(parent, "label");
    Stretch(rect);
    Text& label = rect.GetGameObject().AddComponent<Text>(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
}

GameObject& HouseAdViews::BuildOverlay(Scene& scene, const std::string& element, std::string title,
                                       std::function<void()> onClose) {
    RectTransform& root = HiddenCanvas(scene, element, kOverlaySortingOrder);
    root.GetGameObject().AddComponent<UiName>(element);

    // Created before the title and the close button, which have to lie on top of it.
    RectTransform& backdrop = UiFactory::CreateElement(root, "backdrop");
    Stretch(backdrop);
    backdrop.GetGameObject().AddComponent<Image>().SetColor(kBackdropColor);

    RectTransform& titleRect = UiFactory::CreateElement(root, "title", glm::vec2(0.5f), kTitleOffset, kTitleSize);
    AddLabel(titleRect, std::move(title), kTitleFontSize, kLabelColor);

    RectTransform& close = UiFactory::CreateElement(root, "close", glm::vec2(1.0f), kCloseOffset, kCloseSize);
    GameObject& closeObject = close.GetGameObject();
    closeObject.AddComponent<Image>().SetColor(kCloseColor);
    closeObject.AddComponent<UiName>("ad.close");
    // The button holds the callback, so whatever it captures must live as long as the overlay
    // does. No listener added here hides the overlay; that is up to `onClose`.
    closeObject.AddComponent<Button>().AddListener(std::move(onClose));
    AddLabel(close, "X", kCloseFontSize, kCloseLabelColor);
    return root.GetGameObject();
}

// The bar carries the name `ad.banner`, but the canvas root above it is returned, since that is
// the inactive object to switch on. At the reference width of 1080 the 960 wide bar leaves 60
// pixels on each side.
GameObject& HouseAdViews::BuildBanner(Scene& scene) {
    RectTransform& root = HiddenCanvas(scene, "ad.banner.canvas", kBannerSortingOrder);
    RectTransform& bar = UiFactory::CreateElement(root, "banner", glm::vec2(0.5f, 0.0f), glm::vec2(0.0f), kBannerSize);
    GameObject& barObject = bar.GetGameObject();
    barObject.AddComponent<Image>().SetColor(kBannerColor);
    barObject.AddComponent<UiName>("ad.banner");
    AddLabel(bar, "House ad", kBannerFontSize, kLabelColor);
    return root.GetGameObject();
}

}  // namespace plunge
