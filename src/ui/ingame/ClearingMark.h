#pragma once

#include <optional>

namespace plunge {

// Where the gauge marks the release that clears the active stage. The lobby's coach implements
// it; the gauge never names the coach.
class ClearingMark {
public:
    virtual ~ClearingMark() = default;
    // The gauge position (0..1) of the release that clears, once the player asked to be shown
    // the stage; none before, and on a stage without a clearing script.
    virtual std::optional<float> ClearingPower() const = 0;
};

}  // namespace plunge
