#pragma once

#include "app/RunResult.h"
#include "engine/trace/Trace.h"

namespace plunge {

// Counts a session's attempts and their endings from the sub-states the trace records.
class AttemptTally {
public:
    void Hear(const TraceEvent& event) {
        if (event.kind != "sub_state") return;
        const TraceValue& value = event.fields["value"];
        if (!value.IsText()) return;
        if (value.Text() == "InGame_Play") ++_attempts;
        if (value.Text() == "InGame_Success") ++_successes;
        if (value.Text() == "InGame_Fail") ++_fails;
    }

    void WriteTo(RunResult& result) const {
        result.attempts = _attempts;
        result.successes = _successes;
        result.fails = _fails;
    }

private:
    int _attempts = 0;
    int _successes = 0;
    int _fails = 0;
};

}  // namespace plunge
