#pragma once

#include "app/FrameObserver.h"
#include "engine/time/Time.h"

#include <optional>

namespace plunge {

// Where the fixed-step clock stood as the press that starts an attempt was delivered
// (Time::FixedStepPhase at the first `game_state InGame`): a dive played again from its fingers
// plays the same only with its press at the same phase. It hears the run's trace through a
// listener that lives as long as the run's world.
class PressPhase : public FrameObserver {
public:
    void Begin(World& world, const GameScene& scene, const GameAssets& assets) override;
    void AfterFrame(long long) override {}

    // None until the press came.
    std::optional<Ticks> Phase() const { return _phase; }

private:
    std::optional<Ticks> _phase;
};

}  // namespace plunge
