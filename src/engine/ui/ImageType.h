#pragma once

namespace plunge {

// Simple draws the whole sprite; Filled draws the part that its fill settings cover.
enum class ImageType { Simple, Filled };

}  // namespace plunge
