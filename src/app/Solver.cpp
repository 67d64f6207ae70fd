#include "app/Solver.h"

#include "app/FlightRecorder.h"
#include "app/HumanEstimate.h"
#include "app/OnThreads.h"
#include "app/TrialDirectory.h"
#include "core/PlayOptions.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace plunge {

namespace {

// Coarse crouch scan, frames: past the smallest bend up to a full one.
constexpr int kCrouchFirst = 6;
constexpr int kCrouchLast = 66;
constexpr int kCrouchStep = 6;
// The air: the finger goes down soon after the board has thrown the diver (9 frames after the
// jump), and the roll lasts about what the flips
// need at a turn and a half a second, give or take.
constexpr int kRollStarts[] = {15, 30};
constexpr int kFramesPerFlip = 40;
constexpr int kRollShortest = 6;
constexpr int kRollBelow = 30;
constexpr int kRollAbove = 48;
constexpr int kRollStep = 2;
// How many of the best coarse landings are refined frame by frame (the centre score moves by
// several points a frame of crouch), and how far; then how many landings the air scan tries.
constexpr std::size_t kCrouchRefined = 2;
constexpr int kCrouchRefineReach = 5;
constexpr std::size_t kCrouchCandidates = 4;
// Windows are probed outwards in strides, the last stride then halved down to the frame; a
// hole narrower than a stride would go unseen, and none narrower than the 3 frames that matter.
constexpr int kWidenStride = 3;
// No window is measured wider than this on either side.
constexpr int kWidenLimit = 45;

int FlipsNeeded(const StageData& stage) {
    int flips = 0;
    for (const MissionData& mission : stage.missions) {
        if (mission.type == MissionTypes::Flip) flips = std::max(flips, mission.target);
    }
    return flips;
}

// How near a miss came: entries beat crashes, better centres beat worse, and then accuracy.
int Closeness(const SolveOutcome& outcome) {
    if (outcome.clear) return 1000;
    if (!outcome.accuracy) return 0;
    return 100 + *outcome.center * 11 + *outcome.accuracy;
}

GameSession::Inputs LoadInputs(const std::filesystem::path& assetsDir) {
    // An empty data directory: the trials read no config file.
    const TrialDirectory empty;
    LaunchOptions options;
    options.dataDir = empty.Path();
    options.assetsDir = assetsDir;
    options.clearingScripts = false;
    return GameSession::Inputs::Load(options);
}

}  // namespace

Solver::Solver(const std::filesystem::path& assetsDir, std::ostream* log) : _inputs(LoadInputs(assetsDir)), _log(log) {}

int Solver::Frames(int frames) const {
    return _slowSpeed ? static_cast<int>(std::lround(frames / PlayOptions::kSlowSpeedFactor)) : frames;
}

std::vector<StageSolution> Solver::SolveEach(const std::vector<const StageData*>& stages, int threads) {
    std::vector<StageSolution> solutions(stages.size());
    OnThreads(stages.size(), threads, [&](std::size_t i, int) { solutions[i] = Solve(*stages[i]); });
    if (!_human) return solutions;
    // A stage at a time, each batch's new timings shared out over every thread: the hard
    // stages, which need the most attempts, do not leave the other threads idle at the end.
    for (std::size_t s = 0; s < stages.size(); ++s) {
        StageSolution& solution = solutions[s];
        if (!solution.clear) continue;
        std::vector<std::unique_ptr<SolveTrial>> trials;
        for (int t = 0; t < threads; ++t) trials.push_back(std::make_unique<SolveTrial>(_inputs, solution.key, _slowSpeed));
        solution.human = HumanEstimate::Of(solution.timings, *_human, solution.key, [&](const std::vector<SolveTimings>& batch) {
            std::vector<char> clears(batch.size(), 0);
            OnThreads(batch.size(), threads, [&](std::size_t i, int thread) { clears[i] = trials[thread]->Run(batch[i]).clear; });
            return std::vector<bool>(clears.begin(), clears.end());
        });
    }
    return solutions;
}

SolveOutcome Solver::Try(SolveTrial& trial, const SolveTimings& timings, StageSolution& solution,
                         FrameObserver* observer) {
    ++solution.trials;
    const SolveOutcome outcome = trial.Run(timings, observer);
    if (_log != nullptr) {
        const std::lock_guard lock(_logMutex);
        *_log << "stage " << solution.key << " crouch " << timings.crouch << " roll start " << timings.rollStart
              << " roll " << timings.roll << ": " << outcome.Describe() << "\n";
    }
    return outcome;
}

bool Solver::Search(SolveTrial& trial, int flips, StageSolution& solution) {
    const int rollGuess = Frames(std::max(kRollShortest, flips * kFramesPerFlip));
    struct Landing {
        int crouch;
        int closeness;
    };
    std::vector<Landing> landings;
    int best = -1;
    const auto note = [&](const SolveTimings& timings, const SolveOutcome& outcome) {
        if (Closeness(outcome) <= best) return;
        best = Closeness(outcome);
        solution.timings = timings;
        solution.outcome = outcome;
    };
    for (int crouch = Frames(kCrouchFirst); crouch <= Frames(kCrouchLast); crouch += Frames(kCrouchStep)) {
        const SolveTimings timings{crouch, Frames(kRollStarts[0]), rollGuess};
        const SolveOutcome outcome = Try(trial, timings, solution);
        note(timings, outcome);
        if (outcome.clear) return true;
        landings.push_back({crouch, Closeness(outcome)});
    }
    const auto byCloseness = [&landings] {
        std::stable_sort(landings.begin(), landings.end(),
                         [](const Landing& a, const Landing& b) { return a.closeness > b.closeness; });
    };
    byCloseness();
    const std::vector<Landing> coarse(landings.begin(), landings.begin() + std::min(landings.size(), kCrouchRefined));
    for (const Landing& landing : coarse) {
        for (int offset = -kCrouchRefineReach; offset <= kCrouchRefineReach; ++offset) {
            if (offset == 0 || landing.crouch + offset < 0) continue;
            const SolveTimings timings{landing.crouch + offset, Frames(kRollStarts[0]), rollGuess};
            const SolveOutcome outcome = Try(trial, timings, solution);
            note(timings, outcome);
            if (outcome.clear) return true;
            landings.push_back({timings.crouch, Closeness(outcome)});
        }
    }
    byCloseness();
    landings.resize(std::min(landings.size(), kCrouchCandidates));
    for (const int rollStart : kRollStarts) {
        for (const Landing& landing : landings) {
            for (int roll = std::max(Frames(kRollShortest), rollGuess - Frames(kRollBelow)); roll <= rollGuess + Frames(kRollAbove);
                 roll += kRollStep) {
                const SolveTimings timings{landing.crouch, Frames(rollStart), roll};
                const SolveOutcome outcome = Try(trial, timings, solution);
                note(timings, outcome);
                if (outcome.clear) return true;
            }
        }
    }
    return false;
}

SolveWindow Solver::Widen(SolveTrial& trial, int SolveTimings::*timing, StageSolution& solution) {
    const int at = solution.timings.*timing;
    // A negative timing cannot be played: it fails without a trial.
    const auto attempt = [&](int value) {
        SolveTimings timings = solution.timings;
        timings.*timing = value;
        return value >= 0 ? Try(trial, timings, solution) : SolveOutcome{};
    };
    // The farthest clearing value on one side (`side` is -1 or +1) and the failure past it.
    const auto edge = [&](int side, int& farthest) {
        int good = 0;  // offsets from `at`
        int bad = kWidenLimit + 1;
        SolveBound bound;
        // The failures come nearer and nearer: the last one is the one just past the edge.
        const auto fails = [&](int offset) {
            SolveOutcome outcome = attempt(at + side * offset);
            if (outcome.clear) return false;
            bound = {false, at + side * offset, std::move(outcome)};
            return true;
        };
        for (int step = kWidenStride; step <= kWidenLimit; step += kWidenStride) {
            if (fails(step)) {
                bad = step;
                break;
            }
            good = step;
        }
        while (bad - good > 1 && good < kWidenLimit) {
            const int middle = (good + bad) / 2;
            (fails(middle) ? bad : good) = middle;
        }
        farthest = at + side * good;
        return bound;
    };
    SolveWindow window;
    window.belowLow = edge(-1, window.low);
    window.aboveHigh = edge(+1, window.high);
    return window;
}

StageSolution Solver::Solve(const StageData& stage) {
    StageSolution solution;
    solution.key = stage.key;
    solution.slowSpeed = _slowSpeed;
    SolveTrial trial(_inputs, stage.key, _slowSpeed);
    if (!Search(trial, FlipsNeeded(stage), solution)) return solution;
    solution.clear = true;
    // Centre the crouch in its window, then the dive moment in its own at that crouch, and
    // measure the crouch again at the centred dive moment: both windows hold around the script.
    solution.timings.crouch = Widen(trial, &SolveTimings::crouch, solution).Centre();
    solution.dive = Widen(trial, &SolveTimings::roll, solution);
    solution.timings.roll = solution.dive.Centre();
    solution.crouch = Widen(trial, &SolveTimings::crouch, solution);
    FlightRecorder recorder;
    solution.outcome = Try(trial, solution.timings, solution, _recordsFlightPaths ? &recorder : nullptr);
    solution.clear = solution.outcome.clear;
    if (solution.clear) solution.flightPath = recorder.Path();
    return solution;
}

}  // namespace plunge
