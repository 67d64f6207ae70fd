#pragma once

#include "engine/prefs/PrefValue.h"

#include <string_view>

namespace plunge {

class Trace;

// The `pref` trace events every backend writes, so tools read one shape.
void TracePrefSet(Trace* trace, std::string_view key, const PrefValue& value);
void TracePrefDelete(Trace* trace, std::string_view key);
void TracePrefReset(Trace* trace);

}  // namespace plunge
