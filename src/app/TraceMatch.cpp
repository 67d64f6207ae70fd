/*
 * Decides whether a trace event is the one a script waits for. Matches compares the kind, looks up
 * that kind's row in the table, checks the row's extra condition if it has one, and hands the main
 * field to FieldEquals. That compares by the field's own type, so the script's text is parsed as a
 * number only when the field holds one.
 */
#include "app/TraceMatch.h"

#include "app/TraceJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace plunge {

namespace {

struct MainField {
    std::string_view kind;
    std::string_view field;
    // When set, this boolean field must also be true (ui: the element became shown).
    std::string_view mustBeTrue;
};

// A kind may have one row only: the search stops at the first, so a second would never be reached.
constexpr MainField kMainFields[] = {
    {"game_state", "value", {}},
    {"sub_state", "value", {}},
    {"player_state", "value", {}},
    {"time_scale", "value", {}},
    {"game_speed", "value", {}},
    {"text", "text", {}},
    {"analytics", "event", {}},
    {"sound", "clip", {}},
    {"haptic", "kind", {}},
    {"ad", "action", {}},
    {"pref", "key", {}},
    {"open_url", "url", {}},
    {"log", "message", {}},
    {"ui", "element", "shown"},
    {"stage", "key", {}},
    {"mission", "index", {}},
    {"flip", "count", {}},
    {"launch", "power", {}},
    {"entry", "accuracy", {}},
    {"crash", "part", {}},
    {"camera", "mode", {}},
};

// Numbers in the trace are often floats widened to double (0.3f); a script writes 0.3.
constexpr double kRelativeTolerance = 1e-6;

const MainField* Find(std::string_view kind) {
    const auto* found = std::find_if(std::begin(kMainFields), std::end(kMainFields),
                                     [&](const MainField& row) { return row.kind == kind; });
    return found == std::end(kMainFields) ? nullptr : found;
}

}  // namespace

bool TraceMatch::KnowsKind(std::string_view kind) { return Find(kind) != nullptr; }

bool TraceMatch::Matches(const TraceEvent& event, std::string_view kind, std::string_view value) {
    if (event.kind != kind) return false;
    const MainField* row = Find(kind);
    if (row == nullptr) return false;
    // A `ui` event whose `shown` is false stops here, so hiding an element does not satisfy a wait
    // for it.
    if (!row->mustBeTrue.empty() && event.fields[row->mustBeTrue] != TraceValue(true)) return false;
    const TraceValue* field = event.fields.Find(row->field);
    return field != nullptr && FieldEquals(*field, value);
}

bool TraceMatch::FieldEquals(const TraceValue& field, std::string_view value) {
    if (field.IsText()) return field.Text() == value;
    if (field.IsInteger()) {
        long long wanted = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, wanted);
        // The whole text has to be a number: for a field of 12, "12" matches, while "12a", "12.0"
        // and an empty value do not.
        return error == std::errc() && stop == end && field.Integer() == wanted;
    }
    if (field.IsNumber()) {
        double wanted = 0.0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, wanted);
        if (error != std::errc() || stop != end) return false;
        const double actual = field.Number();
        // The floor of 1 makes the tolerance absolute for small numbers, so values near zero can
        // still match. 0.3f widened is about 0.300000012, well within 0.000001 of 0.3; around 2000
        // the allowance is 0.002.
        const double scale = std::max({1.0, std::abs(actual), std::abs(wanted)});
        return std::abs(actual - wanted) <= kRelativeTolerance * scale;
    }
    // What is left (true/false, null, lists) is compared with its compact JSON text, so a list has
    // to be written without spaces: [1,2].
    return TraceJson::ToJson(field).dump() == value;
}

}  // namespace plunge
