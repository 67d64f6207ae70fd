#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plunge {

// How the house-ad SDK misbehaves, for designers and tests: PLUNGE_ADS=fail-load (every load
// fails), fail-display (ads load but never show) or never-init (initialisation never completes).
enum class HouseAdMode { Normal, FailLoad, FailDisplay, NeverInit };

inline constexpr std::string_view kHouseAdModeVariable = "PLUNGE_ADS";

// Unset or empty: Normal. Throws std::invalid_argument, naming the variable and the values it
// takes, for anything else.
HouseAdMode ParseHouseAdMode(const std::optional<std::string>& value);
HouseAdMode HouseAdModeFromEnvironment(const std::function<std::optional<std::string>(std::string_view)>& lookup);

}  // namespace plunge
