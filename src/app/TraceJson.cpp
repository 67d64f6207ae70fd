/*
 * Converts trace values to JSON and back, one case per kind of value. Lists recurse in both
 * directions, and a field set becomes an object through the same value conversion. Writing has a
 * form for every value, while reading can refuse, which callers see as an empty optional.
 */
#include "app/TraceJson.h"

#include <limits>

namespace plunge {

nlohmann::ordered_json TraceJson::ToJson(const TraceValue& value) {
    // Asked before IsNumber so that a whole value is written as an integer, 3 and not 3.0.
    if (value.IsInteger()) return value.Integer();
    if (value.IsNumber()) return value.Number();
    if (value.IsBool()) return value.Bool();
    if (value.IsText()) return value.Text();
    if (value.IsList()) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const TraceValue& item : value.Items()) items.push_back(ToJson(item));
        return items;
    }
    return nullptr;
}

nlohmann::ordered_json TraceJson::ToJson(const TraceFields& fields) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Assignment is by key: a repeated key keeps its first place and takes the last value.
    for (const TraceField& field : fields) object[field.key] = ToJson(field.value);
    return object;
}

// GCC 12's sanitizer build reads the variant inside a returned optional as maybe uninitialised
// (a false report: each branch builds the value whole before it is returned).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::optional<TraceValue> TraceJson::FromJson(const nlohmann::ordered_json& json) {
    using Json = nlohmann::ordered_json;
    switch (json.type()) {
        case Json::value_t::null: return TraceValue();
        case Json::value_t::boolean: return TraceValue(json.get<bool>());
        case Json::value_t::number_integer: return TraceValue(json.get<long long>());
        // The JSON parser stores whole numbers without a minus sign as unsigned, so a plain 5
        // arrives here. 9223372036854775807 still fits; one more is refused, as the cast would not
        // keep its value.
        case Json::value_t::number_unsigned: {
            const auto number = json.get<unsigned long long>();
            if (number > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
            return TraceValue(static_cast<long long>(number));
        }
        case Json::value_t::number_float: return TraceValue(json.get<double>());
        case Json::value_t::string: return TraceValue(json.get<std::string>());
        case Json::value_t::array: {
            TraceValue::List items;
            items.reserve(json.size());
            for (const Json& item : json) {
                std::optional<TraceValue> value = FromJson(item);
                // One item that cannot be held refuses the whole list, at any depth: [1, [{}]]
                // gives an empty result.
                if (!value) return std::nullopt;
                items.push_back(std::move(*value));
            }
            return TraceValue(std::move(items));
        }
        default: return std::nullopt;
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace plunge
