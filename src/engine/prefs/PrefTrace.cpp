/*
 * Records preference changes as events of one name: a set carries key and value, a delete the key
 * with a null value, a reset only a flag. With a null or disabled trace, nothing is built.
 */
#include "engine/prefs/PrefTrace.h"

#include "engine/trace/Trace.h"

namespace plunge {

void TracePrefSet(Trace* trace, std::string_view key, const PrefValue& value) {
    if (trace == nullptr || !trace->Enabled()) return;
    trace->Record("pref", {{"key", std::string(key)}, {"value", std::visit([](const auto& v) { return TraceValue(v); }, value)}});
}

void TracePrefDelete(Trace* trace, std::string_view key) {
    if (trace == nullptr || !trace->Enabled()) return;
    trace->Record("pref", {{"key", std::string(key)}, {"value", nullptr}});
}

void TracePrefReset(Trace* trace) {
    if (trace == nullptr || !trace->Enabled()) return;
    trace->Record("pref", {{"reset", true}});
}

}  // namespace plunge
