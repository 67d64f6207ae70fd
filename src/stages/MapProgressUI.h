#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

namespace plunge {

class RectTransform;
class Text;

// The map-progress bar: stages counted in groups of five, a medal at the end of each group.
class MapProgressUI : public Component {
public:
    static constexpr int kGroup = 5;

    // Set in the scene.
    void Setup(Text& stage, RectTransform& gauge, RectTransform& medalRect);

    void DrawMapProgress(int stageIdx);
    void FillProgress(int stageIdx);

private:
    float FillWidth(int stageIdx) const;

    Text* _stage = nullptr;
    RectTransform* _gauge = nullptr;
    RectTransform* _medalRect = nullptr;
    glm::vec3 _originSize{605.0f, 34.0f, 0.0f};
    Tween _fillTween;
    Tween _medalTween;
};

}  // namespace plunge
