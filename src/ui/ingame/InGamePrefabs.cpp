/*
 * Builds the templates for the flip picture, the amazing picture and the flip label. Two helpers
 * make the shared parts, pictures and labels, which ignore pointer hits so that they don't block
 * the controls beneath. The contents that depend on a score are left to FlipImage and FlipText.
 */
#include "ui/ingame/InGamePrefabs.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiName.h"
#include "ui/ingame/FlipImage.h"
#include "ui/ingame/FlipText.h"
#include "ui/ingame/NamedSprite.h"

namespace plunge {

namespace {

constexpr glm::vec2 kAmazingSize{1080.0f, 540.0f};
constexpr glm::vec2 kFlipTextSize{600.0f, 160.0f};
constexpr int kFlipTextFontSize = 96;
// The outline sits behind the label, a little larger and dark, so the count reads on any sky.
constexpr int kOutlineFontSize = 100;
constexpr glm::vec4 kFlipTextColor{1.0f, 0.95f, 0.3f, 1.0f};
constexpr glm::vec4 kOutlineColor{0.15f, 0.05f, 0.3f, 1.0f};

// A top-level picture rectangle named for scripts and the trace.
Image& AddPicture(GameObject& root, const char* element) {
    // The rectangle comes first, so that the image is added to an object that already has one.
    root.AddComponent<RectTransform>();
    Image& image = root.AddComponent<Image>();
    image.SetRaycastTarget(false);
    root.AddComponent<UiName>(element);
    return image;
}

// A centred label filling its parent's rectangle.
Text& AddLabel(Prefab& prefab, const char* name, int fontSize, glm::vec4 color) {
    GameObject& object = prefab.AddChild(name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // Both labels get the root's 600 x 160 rectangle and centred text, so the two font sizes share
    // one middle.
    rect.SetSizeDelta(kFlipTextSize);
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(TextAlignment::MiddleCenter);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    // A reaction: the bold face.
    text.SetFont(DrawFont::Display);
    return text;
}

}  // namespace

Prefab InGamePrefabs::FlipImage(Scene& scene) {
    Prefab prefab(scene, "FlipImage");
    Image& image = AddPicture(prefab.Root(), "ingame.flip");
    // The qualified name is needed: inside this class plain FlipImage means the static method. No
    // sprite is set here; EffectImage brings it.
    prefab.Root().AddComponent<plunge::FlipImage>(image);
    return prefab;
}

Prefab InGamePrefabs::AmazingParticle(Scene& scene) {
    Prefab prefab(scene, "AmazingParticle");
    Image& image = AddPicture(prefab.Root(), "ingame.amazing");
    image.SetSprite(NamedSprite("ingame.amazing", kAmazingSize));
    // Gives the picture its 1080 x 540 size, from which InGameUI::AmazingReaction later scales it
    // to the screen width.
    image.SetNativeSize();
    return prefab;
}

Prefab InGamePrefabs::FlipText(Scene& scene) {
    Prefab prefab(scene, "FlipText");
    GameObject& root = prefab.Root();
    root.AddComponent<RectTransform>().SetSizeDelta(kFlipTextSize);
    root.AddComponent<UiName>("ingame.fliptext");
    Text& outline = AddLabel(prefab, "Outline", kOutlineFontSize, kOutlineColor);
    Text& text = AddLabel(prefab, "Label", kFlipTextFontSize, kFlipTextColor);
    // The constructor takes the label before the outline, the reverse of the order in which they
    // are added.
    root.AddComponent<plunge::FlipText>(text, outline);
    return prefab;
}

}  // namespace plunge
