#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace plunge {

// Removes (or only deactivates) its object once its particle systems have died out.
class AutoDestructParticle : public Component {
public:
    AutoDestructParticle() = default;
    explicit AutoDestructParticle(bool onlyDeactivate) : OnlyDeactivate(onlyDeactivate) {}

    bool OnlyDeactivate = false;

protected:
    void OnEnable() override;

private:
    static constexpr float kCheckInterval = 0.5f;

    Routine CheckIfAlive();
};

}  // namespace plunge
