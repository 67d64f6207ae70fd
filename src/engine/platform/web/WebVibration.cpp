#include "engine/platform/web/WebVibration.h"

#include "engine/haptics/RumblePattern.h"

#include <emscripten/emscripten.h>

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
    plunge_vibrate(static_cast<int>(RumblePattern::For(kind).milliseconds));
}

}  // namespace plunge
