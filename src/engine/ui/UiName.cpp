/*
 * Reports the element's shown state to the world's trace, building a record only while the trace
 * is enabled.
 */
#include "engine/ui/UiName.h"

#include "engine/world/World.h"

namespace plunge {

void UiName::OnDisable() {
    if (IsDestroyed()) return;
    Record(false);
}

void UiName::Record(bool shown) const {
    Trace& trace = GetWorld().GetTrace();
    if (trace.Enabled()) trace.Record("ui", {{"element", _element}, {"shown", shown}});
}

}  // namespace plunge
