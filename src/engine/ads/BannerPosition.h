#pragma once

namespace plunge {

// Where a banner sits on the screen. The game uses only the bottom centre.
enum class BannerPosition { BottomCenter };

}  // namespace plunge
