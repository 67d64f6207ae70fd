/*
 * Fills a flip label and its outline with the same count, sizes them together through the shared
 * transform, and plays a rise and a fade that end with the object destroyed.
 */
#include "ui/ingame/FlipText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/TransformTweens.h"

#include <algorithm>
#include <string>

namespace plunge {

namespace {

constexpr glm::vec3 kRise{0.0f, 100.0f, 0.0f};
constexpr float kRiseSeconds = 0.8f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kScalePerFlip = 0.1f;
constexpr float kBaseScale = 0.5f;
constexpr float kMinScale = 0.7f;
constexpr float kMaxScale = 1.3f;

}  // namespace

void FlipText::EffectText(int cnt) {
    const std::string label = "FLIP +" + std::to_string(cnt);
    _text->SetText(label);
    _outerText->SetText(label);
    // One flip gives 0.1 + 0.5 = 0.6, raised to 0.7; five give 1.0; from eight on the scale stays
    // at 1.3.
    const float scale = std::clamp(static_cast<float>(cnt) * kScalePerFlip + kBaseScale, kMinScale, kMaxScale);
    GetTransform().SetLocalScale(glm::vec3(scale));
    // Relative, so the rise starts from wherever the caller has placed the label.
    DOMove(GetTransform(), kRise, kRiseSeconds).SetRelative().OnComplete([this] {
        DOFade(*_text, 0.0f, kFadeSeconds).OnComplete([this] { GetScene().Destroy(GetGameObject()); });
    });
}

void FlipText::RemapReferences(const CloneMap& map) {
    _text = map.Map(_text);
    _outerText = map.Map(_outerText);
}

}  // namespace plunge
