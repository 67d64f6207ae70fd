#pragma once

namespace plunge {

// The wedge a radial fill covers, about the rectangle's centre. Degrees counter-clockwise from
// the +x (right) direction; a clockwise fill has a negative sweep.
struct FillArc {
    float startDegrees = 0.0f;
    float sweepDegrees = 0.0f;

    bool operator==(const FillArc&) const = default;
};

}  // namespace plunge
