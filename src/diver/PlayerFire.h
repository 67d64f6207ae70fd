#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace plunge {

class Transform;

// The fire shown after a near-perfect launch: follows the body, then shrinks away once.
class PlayerFire : public Component {
public:
    void Initialize(Transform& target);

protected:
    // Follows the target's world position (not its rotation) after every per-frame update.
    void LateUpdate() override;

private:
    static constexpr float kShowTime = 1.0f;
    static constexpr float kShrinkTime = 1.5f;

    Handle<GameObject> _target;
};

}  // namespace plunge
