/*
 * Serialises JSON by walking the tree itself, because only its own walk can choose how
 * floating-point numbers are printed. Dump starts the recursive Append, which sends floats to
 * Number and leaves the other scalars to the library.
 */
#include "app/JsonOutput.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace plunge {

namespace {

void Append(const JsonOutput::Json& json, JsonOutput::Json::error_handler_t errors, std::string& out) {
    using Json = JsonOutput::Json;
    switch (json.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : json.items()) {
                if (!first) out += ',';
                first = false;
                // Dumping the key as a JSON string gives it the quotes, escapes and UTF-8
                // replacement that values get.
                out += Json(key).dump(-1, ' ', false, errors);
                out += ':';
                Append(value, errors, out);
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& item : json) {
                if (!first) out += ',';
                first = false;
                Append(item, errors, out);
            }
            out += ']';
            break;
        }
        case Json::value_t::number_float: out += JsonOutput::Number(json.get<double>()); break;
        default: out += json.dump(-1, ' ', false, errors); break;
    }
}

}  // namespace

std::string JsonOutput::Dump(const Json& json) {
    std::string out;
    Append(json, Json::error_handler_t::replace, out);
    return out;
}

std::string JsonOutput::Number(double value) {
    // The range test must come before the cast below, since converting a double beyond float's
    // range is undefined.
    const bool fitsFloat = std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
    // A double such as 0.1 changes when narrowed to float, so the library prints it; NaN and
    // infinity also go there and come out as null.
    if (!fitsFloat || static_cast<double>(static_cast<float>(value)) != value) return Json(value).dump();
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    std::string text(buffer, error == std::errc() ? end : buffer);
    // Still a floating-point number when read back: 1.0, not 1.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace plunge
