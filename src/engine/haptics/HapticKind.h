#pragma once

#include <string_view>

namespace plunge {

// What a haptic request asks for. Default is the engine's plain device vibration, Vibrate the
// haptics library's own plain vibration; the rest are the platform's feedback kinds.
enum class HapticKind { Selection, Success, Warning, Failure, Light, Medium, Heavy, Default, Vibrate };

// The name in the trace: "selection", "success", ... "vibrate".
std::string_view HapticKindName(HapticKind kind);

}  // namespace plunge
