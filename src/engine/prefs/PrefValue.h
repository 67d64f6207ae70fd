#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace plunge {

enum class PrefType { Integer, Boolean, Text };

// One stored value; the alternative is its type.
using PrefValue = std::variant<int, bool, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

PrefType TypeOf(const PrefValue& value);
/// "integer", "boolean" or "text": the names the store and the command line use.
std::string_view TypeName(PrefType type);
std::optional<PrefType> TypeNamed(std::string_view name);
/// As typed JSON: a number, true/false or a string.
nlohmann::ordered_json ToJson(const PrefValue& value);
/// Integers in decimal, booleans as true/false, text as it is.
std::string ToText(const PrefValue& value);

}  // namespace plunge
