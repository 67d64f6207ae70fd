#pragma once

#include <optional>
#include <string_view>

namespace plunge {

// What a solid of a stage is to the eye; the renderer paints each kind in its map's own
// material. Plain scenery is sorted by where it stands (platform, ground, pool walls).
enum class SceneryKinds { Plain = 0, Rock = 1, Mast = 2, Ship = 3 };

const char* ToString(SceneryKinds kind);
// The kind named `name` in a data file ("Rock", "Mast", "Ship"), if any.
std::optional<SceneryKinds> SceneryKindFromName(std::string_view name);

}  // namespace plunge
