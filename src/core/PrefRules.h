#pragma once

#include "engine/prefs/PrefValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace plunge {

// What each key the game stores may hold: the stage index 0 to the stage count (the count
// itself is stored after the last stage and plays the first), the switches as booleans,
// the ad counters as non-negative integers, the interstitial interval as whole seconds up to a
// day, userKey as 1 to 64 printable characters, hapticStrength as a percentage 0 to 100, and
// bestDive.KEY (the player's best dive of the stage keyed KEY) as ACCURACY.CENTER.REPLAY. Keys the
// game does not use may hold anything.
struct PrefRules {
    /// The type the game keeps under `key`; nullopt for a key it does not use.
    static std::optional<PrefType> TypeFor(std::string_view key);
    /// True for the stage index, whose range only the catalogue knows.
    static bool NeedsStageCount(std::string_view key);
    /// Empty when `value` may be stored under `key`; else one line naming both and what the key
    /// takes. Without `stageCount` the stage index is checked for its type only.
    static std::string Problem(std::string_view key, const PrefValue& value, std::optional<int> stageCount);
    /// The line refusing `given` (as typed, shown shortened and without control bytes) for `key`.
    static std::string Refusal(std::string_view key, std::string_view given, std::optional<int> stageCount);
};

}  // namespace plunge
