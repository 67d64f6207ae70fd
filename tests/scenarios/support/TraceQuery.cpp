/*
 * Answers questions about a trace by scanning its events from the front on each call. All, First
 * and Count share one matching rule, while Values reads the "value" field directly. The events are
 * held by reference, so the vector must outlive the query and any pointer First returns.
 */
#include "TraceQuery.h"

#include "app/TraceJson.h"
#include "app/TraceMatch.h"

#include <algorithm>

namespace plunge::test {

bool TraceQuery::Matches(const TraceEvent& event, const std::string& kind, const std::string& value) const {
    // An empty value means no filter, so an event whose main field is empty cannot be singled out
    // this way.
    if (value.empty()) return event.kind == kind;
    return TraceMatch::Matches(event, kind, value);
}

std::vector<TraceEvent> TraceQuery::All(const std::string& kind, const std::string& value) const {
    std::vector<TraceEvent> found;
    std::copy_if(_events.begin(), _events.end(), std::back_inserter(found),
                 [&](const TraceEvent& event) { return Matches(event, kind, value); });
    return found;
}

const TraceEvent* TraceQuery::First(const std::string& kind, const std::string& value, long long fromFrame) const {
    const auto found = std::find_if(_events.begin(), _events.end(), [&](const TraceEvent& event) {
        return event.frame >= fromFrame && Matches(event, kind, value);
    });
    return found == _events.end() ? nullptr : &*found;
}

int TraceQuery::Count(const std::string& kind, const std::string& value) const {
    return static_cast<int>(std::count_if(_events.begin(), _events.end(),
                                          [&](const TraceEvent& event) { return Matches(event, kind, value); }));
}

std::vector<std::string> TraceQuery::Values(const std::string& kind) const {
    std::vector<std::string> values;
    for (const TraceEvent& event : _events) {
        // Events without a "value" field are skipped, so the list can be shorter than Count(kind).
        if (event.kind != kind || !event.fields.Contains("value")) continue;
        const TraceValue& value = event.fields["value"];
        // Text is taken as it is, because a JSON dump would put quotes around it.
        values.push_back(value.IsText() ? value.Text() : TraceJson::ToJson(value).dump());
    }
    return values;
}

}  // namespace plunge::test
