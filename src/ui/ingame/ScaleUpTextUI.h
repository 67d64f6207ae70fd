#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace plunge {

class Text;

// Grows a label by 0.3 from its first-seen scale, at every enable.
class ScaleUpTextUI : public Component {
public:
    explicit ScaleUpTextUI(Text& target) : _target(&target) {}

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    Text* _target;
    glm::vec3 _originScale{1.0f};
    bool _initilized = false;
    Tween _scaleTween;
};

}  // namespace plunge
