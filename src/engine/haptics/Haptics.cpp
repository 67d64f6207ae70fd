#include "engine/haptics/Haptics.h"

#include "engine/trace/Trace.h"

#include <string>

namespace plunge {

void Haptics::Trigger(HapticKind kind) {
    // The fields are built only for a listener: a crouch triggers this every few frames.
    if (_trace.Enabled()) _trace.Record("haptic", {{"kind", std::string(HapticKindName(kind))}});
    Play(kind);
}

}  // namespace plunge
