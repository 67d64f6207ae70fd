#pragma once

#include "app/FrameObserver.h"
#include "app/GameSession.h"
#include "app/TrialDirectory.h"
#include "stages/SolveTimings.h"

#include <optional>
#include <string>
#include <vector>

namespace plunge {

// What one attempt showed in its trace.
struct SolveOutcome {
    bool clear = false;
    std::string subState;  // the last sub-state the attempt reached
    std::optional<double> power;
    std::optional<double> flight;  // launch to entry, seconds
    int flips = 0;
    std::optional<int> accuracy;  // from the entry
    std::optional<int> center;
    std::string pose;   // the pose at the entry
    std::string crash;  // "part with thing" when something was hit first
    std::string missions;  // "Flip 1/1 Center 2/4" as judged
    std::vector<std::string> missed;  // the missions judged not met: "Center 2/4"

    // One line for reports: why an attempt failed or how it cleared.
    std::string Describe() const;
};

// Plays attempts on one stage as `plunge --headless --script` plays the attempt's script on a
// fresh start, without what costs a run most and changes nothing in it: the data files are read
// and the sounds made once for every trial, the preferences and the analytics log live in memory
// (no trial touches the disk: the trial's data directory only holds no config file), the trace
// is read as it is recorded, and the attempt stops at its verdict. Each attempt still gets a
// world and a game of its own: a world put back in the lobby after an attempt plays the next one
// differently (the README says how).
class SolveTrial {
public:
    // `inputs` are the checked data files, settings and sounds; they must outlive the trial.
    // `slowSpeed`: the game plays at the slow speed of the settings, switched on as a player would.
    SolveTrial(const GameSession::Inputs& inputs, int key, bool slowSpeed = false);

    // `observer`, when given, watches the attempt from the start to its verdict.
    SolveOutcome Run(const SolveTimings& timings, FrameObserver* observer = nullptr);

    // The script of an attempt on a fresh start: open the stage, crouch, jump, roll, take the
    // dive pose, and wait for the clear; with `slowSpeed`, for a game at the slow speed, whose
    // lobby takes longer to open.
    static std::string ScriptText(int key, const SolveTimings& timings, bool slowSpeed = false);

private:
    const GameSession::Inputs& _inputs;
    int _key;
    bool _slowSpeed;
    TrialDirectory _directory;
};

}  // namespace plunge
