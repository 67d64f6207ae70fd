#include "engine/haptics/Haptics.h"

#include "engine/trace/Trace.h"

#include <string>

namespace plunge {

void Haptics::Trigger(HapticKind kind) {
    _trace.Record("haptic", {{"kind", std::string(HapticKindName(kind))}});
    Play(kind);
}

}  // namespace plunge
