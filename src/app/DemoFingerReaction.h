#pragma once

#include "engine/scene/Component.h"

namespace plunge {

class DemoSpinner;
struct Finger;

// Answers the finger: logs each press and release, spins the board faster while held, and
// logs once more a moment after each press through the delay helper.
class DemoFingerReaction : public Component {
public:
    static constexpr float kEchoSeconds = 0.5f;

    explicit DemoFingerReaction(DemoSpinner& spinner) : _spinner(&spinner) {}

    void OnApplicationPause(bool paused) override;

protected:
    void Awake() override;

private:
    void OnDown(const Finger& finger);
    void OnUp(const Finger& finger);

    DemoSpinner* _spinner;
    double _downAt = 0.0;
};

}  // namespace plunge
