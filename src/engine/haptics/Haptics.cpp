#include "engine/haptics/Haptics.h"

#include "engine/trace/Trace.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace plunge {

void Haptics::Trigger(HapticKind kind) {
    if (_strength <= 0.0f) return;
    // The fields are built only for a listener: a crouch triggers this every few frames.
    if (_trace.Enabled()) {
        TraceFields fields{{"kind", std::string(HapticKindName(kind))}};
        if (_strength < 1.0f) fields.Add("strength", _strength);
        _trace.Record("haptic", std::move(fields));
    }
    Play(kind);
}

void Haptics::SetStrength(float strength) { _strength = std::isnan(strength) ? 0.0f : std::clamp(strength, 0.0f, 1.0f); }

}  // namespace plunge
