#pragma once

#include "engine/scene/Component.h"

namespace plunge {

// Destroys its object `time` seconds of game time after its first frame.
class ObjectAutoDestroy : public Component {
public:
    ObjectAutoDestroy() = default;
    explicit ObjectAutoDestroy(float time) : _time(time) {}

protected:
    void Start() override;

private:
    float _time = 1.0f;
};

}  // namespace plunge
