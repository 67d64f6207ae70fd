#pragma once

#include "engine/trace/Trace.h"

#include <string_view>

namespace plunge {

// What a script's `when KIND VALUE` waits for: an event of that kind whose main field equals
// VALUE. Each kind's main field is one row of a table in the source; a new kind adds a row.
class TraceMatch {
public:
    static bool KnowsKind(std::string_view kind);
    static bool Matches(const TraceEvent& event, std::string_view kind, std::string_view value);
    // A field compared with the text of a script: strings as they are, numbers by value.
    static bool FieldEquals(const TraceValue& field, std::string_view value);
};

}  // namespace plunge
