#pragma once

namespace plunge {

// How a filled image grows with its fill amount: a wedge about the rectangle's centre sweeping up
// to a half turn (Radial180) or a full turn (Radial360).
enum class FillMethod { Radial180, Radial360 };

}  // namespace plunge
