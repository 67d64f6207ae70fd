#pragma once

#include "engine/trace/TraceValue.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

struct TraceField {
    std::string key;
    TraceValue value;

    bool operator==(const TraceField& other) const = default;
};

// The fields of one trace event, in the order they were given: {{"clip", "splash"}, {"volume", 0.5}}.
// Empty fields hold no memory, so an event without fields costs no allocation.
class TraceFields {
public:
    TraceFields() = default;
    TraceFields(std::initializer_list<TraceField> fields) : _fields(fields) {}

    // Appends; the caller keeps keys unique.
    void Add(std::string key, TraceValue value) { _fields.push_back({std::move(key), std::move(value)}); }

    // The value under `key`, or nullptr.
    const TraceValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The value under `key`, or null when there is none.
    const TraceValue& operator[](std::string_view key) const;

    std::size_t Size() const { return _fields.size(); }
    bool Empty() const { return _fields.empty(); }
    auto begin() const { return _fields.begin(); }
    auto end() const { return _fields.end(); }

    bool operator==(const TraceFields& other) const = default;

private:
    std::vector<TraceField> _fields;
};

}  // namespace plunge
