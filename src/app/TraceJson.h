#pragma once

#include "engine/trace/TraceFields.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace plunge {

// Trace values as JSON and back: whole numbers as integers, numbers as floating point, null,
// true/false, strings and arrays; fields as an object in their order.
class TraceJson {
public:
    static nlohmann::ordered_json ToJson(const TraceValue& value);
    static nlohmann::ordered_json ToJson(const TraceFields& fields);
    // Empty for what a trace value cannot hold: an object, or a whole number past long long.
    static std::optional<TraceValue> FromJson(const nlohmann::ordered_json& json);
};

}  // namespace plunge
