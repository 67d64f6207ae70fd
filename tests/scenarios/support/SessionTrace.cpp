/*
 * Turns trace events into short comparable lines and groups them by lobby entry. The constructor
 * files pointers to the events, in trace order, under the whole session and under either the
 * start-up or the current attempt. The line searches and neighbour lookups then work on those
 * pointers and compare or print what Line returns. The event vector given to the constructor must
 * outlive the object and stay unchanged, since no event is copied.
 */
#include "SessionTrace.h"

#include "app/TraceJson.h"

#include <sstream>

namespace plunge::test {

namespace {

std::string Text(const TraceValue& value) {
    if (value.IsText()) return value.Text();
    // Fractions go through a stream, which keeps six significant digits: 0.6000000238 reads 0.6,
    // so expected lines can use short numbers.
    if (value.IsNumber() && !value.IsInteger()) {
        std::ostringstream out;
        out << value.Number();
        return out.str();
    }
    return TraceJson::ToJson(value).dump();
}

// A missing field gives an empty string rather than an error, so a line can end in a bare space.
std::string Field(const TraceEvent& event, const char* name) {
    const TraceValue* found = event.fields.Find(name);
    return found == nullptr ? std::string() : Text(*found);
}

}  // namespace

SessionTrace::SessionTrace(const std::vector<TraceEvent>& events) {
    for (const TraceEvent& event : events) {
        _all.push_back(&event);
        // The new attempt is opened before the event is filed, so the Lobby event itself becomes
        // its first entry.
        if (event.kind == "game_state" && Field(event, "value") == "Lobby") _attempts.emplace_back();
        (_attempts.empty() ? _startUp : _attempts.back()).push_back(&event);
    }
}

std::string SessionTrace::Line(const TraceEvent& event) {
    const std::string& kind = event.kind;
    if (kind == "game_state" || kind == "sub_state" || kind == "player_state") {
        return kind + " " + Field(event, "value");
    }
    if (kind == "stage") return kind + " " + Field(event, "key");
    if (kind == "mission") {
        // Anything but a true value, a missing outcome aside, reads as fail.
        return kind + " " + Field(event, "index") + (event.fields["clear"] == TraceValue(true) ? " clear" : " fail");
    }
    if (kind == "flip") return kind + " " + Field(event, "count");
    if (kind == "entry") return kind + " " + Field(event, "pose");
    if (kind == "camera") return kind + " " + Field(event, "mode");
    if (kind == "pref") return kind + " " + Field(event, "key") + " " + Field(event, "value");
    if (kind == "sound") {
        return kind + " " + Field(event, "clip") + " " + Field(event, "volume") + " " + Field(event, "pitch");
    }
    if (kind == "haptic") return kind + " " + Field(event, "kind");
    if (kind == "attribution") return kind + " " + Field(event, "event");
    if (kind == "ui") {
        return kind + " " + Field(event, "element") + (event.fields["shown"] == TraceValue(true) ? " shown" : " hidden");
    }
    if (kind == "ad") {
        const std::string unit = Field(event, "unit");
        return kind + " " + Field(event, "action") + (unit.empty() ? "" : " " + unit);
    }
    if (kind == "analytics") {
        std::string line = kind + " " + Field(event, "event");
        // Parameters are an array of name and value pairs, appended in trace order, so [["stage",
        // 3]] adds " stage=3". A pair with fewer than two items makes at() throw.
        const TraceValue* params = event.fields.Find("params");
        if (params == nullptr) return line;
        for (const TraceValue& pair : params->Items()) line += " " + Text(pair.Items().at(0)) + "=" + Text(pair.Items().at(1));
        return line;
    }
    // launch and crash carry measurements only: the kind is what happened.
    return kind;
}

std::vector<std::string> SessionTrace::Lines(const Events& events, const std::set<std::string>& kinds) {
    std::vector<std::string> lines;
    for (const TraceEvent* event : events) {
        if (kinds.contains(event->kind)) lines.push_back(Line(*event));
    }
    return lines;
}

bool SessionTrace::IsAction(const TraceEvent& event) {
    static const std::set<std::string> bookkeeping = {"pref", "ui", "text", "log"};
    return !bookkeeping.contains(event.kind);
}

const TraceEvent* SessionTrace::NeighbourAction(std::size_t index, int step) const {
    // The index is made signed so that stepping back from 0 gives -1 and ends the loop instead of
    // wrapping. A step of 0 would never advance.
    for (auto i = static_cast<long long>(index) + step; i >= 0 && i < static_cast<long long>(_all.size()); i += step) {
        if (IsAction(*_all[i])) return _all[i];
    }
    return nullptr;
}

std::vector<std::string> SessionTrace::WithNeighbours(const std::string& kind, int step) const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < _all.size(); ++i) {
        if (_all[i]->kind != kind) continue;
        // The neighbour is searched in the whole session, so it may belong to another attempt, and
        // it may be of the same kind. At either end of the trace the line reads "nothing".
        const TraceEvent* neighbour = NeighbourAction(i, step);
        lines.push_back(Line(*_all[i]) + (step < 0 ? " after " : " before ") +
                        (neighbour ? Line(*neighbour) : "nothing"));
    }
    return lines;
}

const TraceEvent* SessionTrace::First(const Events& events, const std::string& line) {
    for (const TraceEvent* event : events) {
        if (Line(*event) == line) return event;
    }
    return nullptr;
}

}  // namespace plunge::test
