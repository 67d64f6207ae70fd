#pragma once

#include <functional>

namespace plunge {

// When HttpClient hands a finished exchange to its completion. Without a game clock (the window
// game): at the first Poll after the answer comes. With one (the headless runner): at the first
// Poll at least `delay` of game time after the Send, waiting in real time for an answer that is
// late (an exchange ends by its own time-out, which is then its failure), so the same answers
// land at the same frame on every run, however fast the game runs.
struct HttpPacing {
    static constexpr double kHeadlessDelay = 0.1;  // game seconds

    std::function<double()> gameClock;  // game seconds now; empty: deliver as answers come
    double delay = kHeadlessDelay;

    bool FixedDelay() const { return static_cast<bool>(gameClock); }
    // An exchange due at `due` may land now. The slack absorbs the rounding of game clocks summed
    // from frame times (six frames of 1/60 s are 0.1 s).
    bool Due(double due) const { return due <= gameClock() + kDueSlack; }

private:
    static constexpr double kDueSlack = 1e-9;
};

}  // namespace plunge
