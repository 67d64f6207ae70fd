#pragma once

namespace plunge {

class RectTransform;
class RoundGaugeUI;

// Builds the power gauge (`ingame.gauge`) under `parent`: background, target zone, filled arc,
// flash overlay, both needles and the verdict label, with RoundGaugeUI wired on it. Hidden
// until its first Initialize.
class RoundGaugeUIBuilder {
public:
    static RoundGaugeUI& Build(RectTransform& parent);
};

}  // namespace plunge
