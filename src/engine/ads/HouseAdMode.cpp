/*
 * Reads the house-ad mode from a variable through a lookup passed in by the caller, so tests can
 * supply values without touching the real environment.
 */
#include "engine/ads/HouseAdMode.h"

#include "engine/text/Quoted.h"

#include <stdexcept>

namespace plunge {

HouseAdMode ParseHouseAdMode(const std::optional<std::string>& value) {
    if (!value || value->empty()) return HouseAdMode::Normal;
    // Matches are exact and case-sensitive, so a misspelt mode throws instead of quietly running
    // as Normal.
    if (*value == "fail-load") return HouseAdMode::FailLoad;
    if (*value == "fail-display") return HouseAdMode::FailDisplay;
    if (*value == "never-init") return HouseAdMode::NeverInit;
    throw std::invalid_argument(std::string(kHouseAdModeVariable) +
                                " must be fail-load, fail-display or never-init (or unset), not " + Quoted(*value));
}

HouseAdMode HouseAdModeFromEnvironment(const std::function<std::optional<std::string>(std::string_view)>& lookup) {
    return ParseHouseAdMode(lookup(kHouseAdModeVariable));
}

}  // namespace plunge
