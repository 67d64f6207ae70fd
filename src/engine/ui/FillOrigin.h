#pragma once

namespace plunge {

// The direction from the rectangle's centre where a radial fill starts.
enum class FillOrigin { Bottom, Right, Top, Left };

}  // namespace plunge
