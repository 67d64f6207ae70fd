/*
 * Bounds the waits in tests, by a count of steps or by the clock; both functions ask `done` first,
 * so a condition that already holds costs no step.
 */
#include "support/Bounded.h"

#include <thread>

namespace plunge::test {

testing::AssertionResult StepUntil(const std::function<bool()>& done, const std::function<void()>& step, int limit) {
    for (int steps = 0; !done(); ++steps) {
        // With a limit of 50, `done` is asked once more after the 50th step, so success on the
        // last step counts.
        if (steps == limit) return testing::AssertionFailure() << "still waiting after " << limit << " steps";
        step();
    }
    return testing::AssertionSuccess();
}

bool PollUntil(const std::function<bool()>& done, const std::function<void()>& poll, std::chrono::milliseconds limit) {
    // A steady clock, so adjusting the system time cannot stretch or cut the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace plunge::test
