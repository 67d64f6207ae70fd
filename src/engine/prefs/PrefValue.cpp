/*
 * Converts a preference value between its variant form, its type tag, the tag's name, JSON and
 * plain text. TypeNamed searches by calling TypeName, so a name changed there changes in both
 * directions.
 */
#include "engine/prefs/PrefValue.h"

namespace plunge {

PrefType TypeOf(const PrefValue& value) {
    if (std::holds_alternative<int>(value)) return PrefType::Integer;
    if (std::holds_alternative<bool>(value)) return PrefType::Boolean;
    return PrefType::Text;
}

std::string_view TypeName(PrefType type) {
    switch (type) {
    case PrefType::Integer: return "integer";
    case PrefType::Boolean: return "boolean";
    case PrefType::Text: return "text";
    }
    // Reached only by a value outside the enumeration.
    return "text";
}

std::optional<PrefType> TypeNamed(std::string_view name) {
    for (PrefType type : {PrefType::Integer, PrefType::Boolean, PrefType::Text}) {
        if (TypeName(type) == name) return type;
    }
    return std::nullopt;
}

nlohmann::ordered_json ToJson(const PrefValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

std::string ToText(const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    // Neither pointer matched, so the string alternative is the one held.
    return std::get<std::string>(value);
}

}  // namespace plunge
