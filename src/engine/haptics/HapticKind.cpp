/*
 * Gives each haptic kind the fixed lower-case word that the trace records; the views point at
 * string literals, so they stay valid.
 */
#include "engine/haptics/HapticKind.h"

namespace plunge {

std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection: return "selection";
        case HapticKind::Success: return "success";
        case HapticKind::Warning: return "warning";
        case HapticKind::Failure: return "failure";
        case HapticKind::Light: return "light";
        case HapticKind::Medium: return "medium";
        case HapticKind::Heavy: return "heavy";
        case HapticKind::Default: return "default";
        case HapticKind::Vibrate: return "vibrate";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

}  // namespace plunge
