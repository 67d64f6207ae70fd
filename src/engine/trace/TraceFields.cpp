/*
 * Looks fields up by a linear search in the order given, so the first of two equal keys wins.
 */
#include "engine/trace/TraceFields.h"

#include <algorithm>

namespace plunge {

const TraceValue* TraceFields::Find(std::string_view key) const {
    const auto found = std::find_if(_fields.begin(), _fields.end(), [&](const TraceField& f) { return f.key == key; });
    return found == _fields.end() ? nullptr : &found->value;
}

const TraceValue& TraceFields::operator[](std::string_view key) const {
    // Shared by all misses, so the returned reference outlives the call.
    static const TraceValue kNull;
    const TraceValue* found = Find(key);
    return found != nullptr ? *found : kNull;
}

}  // namespace plunge
