#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

#include <glm/glm.hpp>

namespace plunge {

class Text;

// Pulses a label's alpha to 0.6 and back (1.8 s a cycle, without end) from every enable.
class BlinkTextUI : public Component {
public:
    explicit BlinkTextUI(Text& target) : _target(&target) {}

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    Text* _target;
    Sequence _sequence;
    glm::vec4 _originColor{1.0f};
    bool _initilized = false;
};

}  // namespace plunge
