/*
 * Suspends once for scaled time, then invokes the callback it holds.
 */
#include "engine/routine/Delay.h"

namespace plunge {

Routine Delay::Wait(float seconds, std::function<void()> cb) {
    co_await WaitForSeconds{seconds};
    cb();
}

}  // namespace plunge
