#pragma once

#include "engine/trace/Trace.h"

#include <set>
#include <string>
#include <vector>

namespace plunge::test {

// A played session read as short lines ("player_state Dive", "ad load interstitial",
// "sound jump 0.6 1.3") and cut into attempts, each from one lobby entry up to the next.
class SessionTrace {
public:
    using Events = std::vector<const TraceEvent*>;

    explicit SessionTrace(const std::vector<TraceEvent>& events);

    // What comes before the first lobby entry.
    const Events& StartUp() const { return _startUp; }
    // One per `game_state Lobby`, beginning with it.
    const std::vector<Events>& Attempts() const { return _attempts; }
    const Events& All() const { return _all; }

    // The line of one event: its kind and the fields that tell it apart.
    static std::string Line(const TraceEvent& event);
    // The lines of the events of `kinds` among `events`, in order.
    static std::vector<std::string> Lines(const Events& events, const std::set<std::string>& kinds);
    // Whether an event is one of the game's actions rather than bookkeeping (pref, ui, text, log).
    static bool IsAction(const TraceEvent& event);
    // The nearest action before (`step` -1) or after (`step` +1) `All()[index]`, or nullptr.
    const TraceEvent* NeighbourAction(std::size_t index, int step) const;
    // "LINE after ACTION" (`step` -1) or "LINE before ACTION" (`step` +1) for every event of `kind`.
    std::vector<std::string> WithNeighbours(const std::string& kind, int step) const;
    // The first of `events` whose line is `line`, or nullptr.
    static const TraceEvent* First(const Events& events, const std::string& line);

private:
    Events _all;
    Events _startUp;
    std::vector<Events> _attempts;
};

}  // namespace plunge::test
