#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <utility>

namespace plunge {

// A call-back after a wait of scaled time, run as a routine of its owner.
class Delay {
public:
    // Starts Wait on `owner` (a component: anything with StartRoutine). The call-back runs once,
    // `seconds` of scaled time later, inside the routine step of a later frame (never at once,
    // also for 0 or less); it stands still at time scale 0 and is dropped, without calling back,
    // when the owner's object is deactivated or destroyed first. Nothing starts on an inactive
    // owner.
    template <typename Owner>
    static RoutineHandle Start(Owner& owner, float seconds, std::function<void()> cb) {
        return owner.StartRoutine(Wait(seconds, std::move(cb)));
    }

    // The routine Start runs: waits `seconds` of scaled time, then calls `cb`.
    static Routine Wait(float seconds, std::function<void()> cb);
};

}  // namespace plunge
