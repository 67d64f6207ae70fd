#pragma once

#include <optional>
#include <string_view>

namespace plunge {

// What a mission counts: flips in the attempt, the entry accuracy score or the centre score.
enum class MissionTypes { Flip = 0, Accuracy = 1, Center = 2 };

const char* ToString(MissionTypes type);
// The type named `name` in a data file ("Flip", "Accuracy", "Center"), if any.
std::optional<MissionTypes> MissionTypeFromName(std::string_view name);

}  // namespace plunge
