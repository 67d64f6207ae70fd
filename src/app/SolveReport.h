#pragma once

#include "app/HumanEstimate.h"
#include "app/SolveTrial.h"

#include <glm/vec3.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace plunge {

// What ends a window on one side: the nearest attempt past the edge, which failed.
struct SolveBound {
    bool searchLimit = true;  // none: the timing still cleared as far out as the search looks
    int frame = 0;            // the failing value; below 0 it is not played and `outcome` is empty
    SolveOutcome outcome;
};

// A clearing range of one timing, in frames, both ends included.
struct SolveWindow {
    int low = 0;
    int high = -1;
    SolveBound belowLow;
    SolveBound aboveHigh;

    int Width() const { return high - low + 1; }
    int Centre() const { return (low + high) / 2; }
    // Still clearing as far as the search looks on a side: the width is only a lower bound.
    bool AtSearchLimit() const { return belowLow.searchLimit || aboveHigh.searchLimit; }
};

// Where a stage stands in the catalogue.
struct StagePlace {
    int map = 0;    // the map's idx
    int index = 0;  // the stage's place in the whole catalogue, maps in order, from 0
    bool challenge = false;
    std::vector<std::string> missions;  // the kinds, as the data file names them: "Flip"
};

// What the solver found on one stage.
struct StageSolution {
    int key = 0;
    StagePlace place;
    bool clear = false;
    SolveTimings timings;  // the printed script's
    bool slowSpeed = false;  // found at the slow game speed
    SolveWindow crouch;    // crouch lengths that clear with the script's air timings
    SolveWindow dive;      // dive moments (roll lengths) that clear with the script's crouch
    SolveOutcome outcome;  // of the printed script, or of the closest miss
    int trials = 0;
    // The diver body's positions in the printed script's attempt, launch to entry, when the
    // solver was asked for them and the stage cleared.
    std::vector<glm::vec3> flightPath;
    // A person's chance at the printed script, when asked for and the stage cleared.
    std::optional<HumanEstimate> human;
};

// The solver's printout: one block per stage and the verdict.
class SolveReport {
public:
    // The narrowest window a stage may have: 3 frames, 0.05 s.
    static constexpr int kMinWindow = 3;

    static bool Good(const StageSolution& stage);
    // `stage KEY: clear`, the windows in frames and seconds, the outcome and the script; or
    // `stage KEY: not cleared` with the closest miss.
    static void PrintStage(const StageSolution& stage, std::ostream& out);
    // Prints every stage, then names the ones that failed; returns 0 when all are good, else 1.
    static int PrintAll(const std::vector<StageSolution>& stages, std::ostream& out);
};

}  // namespace plunge
