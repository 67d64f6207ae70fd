/*
 * Builds a plate with its label stretched over it and hands back the button, which has no listener
 * yet.
 */
#include "ui/screens/ScreenButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"

namespace plunge {

namespace {

constexpr glm::vec4 kPlateColor{1.0f, 0.78f, 0.2f, 1.0f};
// White on this yellow is hard to read at a glance; a deep navy is not.
constexpr glm::vec4 kInkColor{0.09f, 0.13f, 0.27f, 1.0f};

}  // namespace

// `object` names the scene object and `element` goes into UiName. The anchor serves as the pivot
// too: {0.5, 0} with position y 120 puts the plate's bottom edge 120 above the parent's.
Button& ScreenButton::Add(RectTransform& parent, std::string object, std::string element, std::string text, Place place,
                          int fontSize) {
    RectTransform& rect = UiFactory::CreateElement(parent, std::move(object), place.anchor, place.position, place.size);
    GameObject& plate = rect.GetGameObject();
    plate.AddComponent<Image>().SetColor(kPlateColor);
    plate.AddComponent<UiName>(std::move(element));
    Text& label = UiFactory::CreateStretched(rect, "Label").GetGameObject().AddComponent<Text>(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(kInkColor);
    return plate.AddComponent<Button>();
}

}  // namespace plunge
