#include "engine/platform/web/WebVibration.h"

#include "engine/haptics/RumblePattern.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

namespace plunge {

namespace {

EM_JS(int, plunge_can_vibrate, (), {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

// Refused until the player has touched the page; that is fine, the game asks again.
EM_JS(void, plunge_vibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (error) {
    }
});

}  // namespace

WebVibration::WebVibration(Trace& trace) : Haptics(trace), _available(plunge_can_vibrate() != 0) {}

void WebVibration::Play(HapticKind kind) {
    if (!_available) return;
    // A page's vibration has no strength, only a length: a weaker pulse is a shorter one.
    const double milliseconds = RumblePattern::For(kind).milliseconds * static_cast<double>(Strength());
    plunge_vibrate(std::max(1, static_cast<int>(std::lround(milliseconds))));
}

}  // namespace plunge
