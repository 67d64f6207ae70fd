#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace plunge {

class RectTransform;

// Slides an element up into its resting place from 50 units below, at every enable.
class DropDownTextUI : public Component {
public:
    explicit DropDownTextUI(RectTransform& target) : _target(&target) {}

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    RectTransform* _target;
    glm::vec3 _origin{0.0f};
    bool _initilized = false;
    Tween _tweener;
};

}  // namespace plunge
