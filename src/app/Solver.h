#pragma once

#include "app/GameSession.h"
#include "app/HumanOptions.h"
#include "app/SolveReport.h"
#include "stages/StageData.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <ostream>
#include <vector>

namespace plunge {

// Searches finger timings that clear a stage: a coarse scan of the crouch, then of the dive
// moment at the crouches that land best, then frame by frame outwards from what cleared to
// measure how far each timing may vary, centring the timings in their windows.
class Solver {
public:
    // Reads and checks the data files and deployment settings once, for every trial; throws
    // StartError naming what is wrong. `log`, when given, hears one line per trial.
    explicit Solver(const std::filesystem::path& assetsDir, std::ostream* log = nullptr);

    // Also records the clearing attempt's flight path (one more observer on the last trial).
    void SetRecordsFlightPaths(bool value) { _recordsFlightPaths = value; }
    // SolveEach also estimates a person's clear rate at each cleared stage's script.
    void SetHuman(std::optional<HumanOptions> human) { _human = human; }
    // The trials play at the slow game speed of the settings; the scans stretch to match.
    void SetSlowSpeed(bool value) { _slowSpeed = value; }

    StageSolution Solve(const StageData& stage);
    // Solves the stages on `threads` threads at once (each trial is its own World), in order,
    // then makes the human estimates, each stage's attempts shared out over the threads.
    // Throws what a trial threw first, once every thread has stopped.
    std::vector<StageSolution> SolveEach(const std::vector<const StageData*>& stages, int threads);

private:
    // Plays one attempt, counting it; `observer`, when given, watches it.
    SolveOutcome Try(SolveTrial& trial, const SolveTimings& timings, StageSolution& solution,
                     FrameObserver* observer = nullptr);
    // Finds clearing timings, or leaves the closest miss in `solution`.
    bool Search(SolveTrial& trial, int flips, StageSolution& solution);
    // The clearing range of the field `timing` around `solution.timings`, which clears.
    SolveWindow Widen(SolveTrial& trial, int SolveTimings::*timing, StageSolution& solution);

    // `frames` of a scan at full speed, as many more as the game runs slower.
    int Frames(int frames) const;

    GameSession::Inputs _inputs;
    std::ostream* _log;
    bool _recordsFlightPaths = false;
    bool _slowSpeed = false;
    std::optional<HumanOptions> _human;
    std::mutex _logMutex;
};

}  // namespace plunge
