/*
 * Prints the findings as text for people and holds the test of what makes a stage good, which the
 * JSON output shares. Printing all stages writes a block for each, gathers the keys that fail the
 * test, and ends with a verdict that matches the returned 0 or 1.
 */
#include "app/SolveReport.h"

#include "app/Script.h"
#include "engine/text/ConcatWarning.h"

#include <cstdio>
#include <string>

namespace plunge {

namespace {

// A width at the search limit is a lower bound and says so: "≥ 91 frames".
std::string Span(const SolveWindow& window) {
    // The mark goes before both the frames and the seconds, as both are lower bounds then. A
    // bounded window of 10..12 reads "3 frames (0.050 s, 10..12)".
    const char* atLeast = window.AtSearchLimit() ? "\u2265 " : "";
    char text[128];
    std::snprintf(text, sizeof text, "%s%d frames (%s%.3f s, %d..%d)%s", atLeast, window.Width(), atLeast,
                  static_cast<double>(window.Width()) / Script::kFramesPerSecond, window.low, window.high,
                  window.AtSearchLimit() ? ", still clearing at the search limit" : "");
    return text;
}

// Rate and interval are fractions from 0 to 1 in the estimate and become percentages only here.
std::string Human(const HumanEstimate& human) {
    char text[160];
    std::snprintf(text, sizeof text, "%.1f %% (95 %% interval %.1f..%.1f, %d trials, %d played, sigma %g ms)",
                  100.0 * human.Rate(), 100.0 * human.interval.low, 100.0 * human.interval.high, human.trials,
                  human.played, human.sigmaMs);
    return text;
}

}  // namespace

// Both windows must pass: 5..7 is 3 frames wide and enough, 5..6 is not. A width at the search
// limit counts as found, though the true one may be larger.
bool SolveReport::Good(const StageSolution& stage) {
    return stage.clear && stage.crouch.Width() >= kMinWindow && stage.dive.Width() >= kMinWindow;
}

void SolveReport::PrintStage(const StageSolution& stage, std::ostream& out) {
    // Without a clear, the outcome and timings are those of the closest miss, and the windows hold
    // nothing to print.
    if (!stage.clear) {
        out << "stage " << stage.key << ": not cleared after " << stage.trials << " trials\n";
        out << "  closest: " << stage.outcome.Describe() << "\n";
        out << "  closest timings: crouch " << stage.timings.crouch << ", roll start " << stage.timings.rollStart
            << ", roll " << stage.timings.roll << " frames\n\n";
        return;
    }
    // Too narrow a window only adds a remark; the script is still printed, because it does clear.
    out << "stage " << stage.key << ": clear" << (Good(stage) ? "" : " (windows too narrow)") << "\n";
    out << "  map " << stage.place.map << ", catalogue index " << stage.place.index << ", missions";
    for (const std::string& kind : stage.place.missions) out << " " << kind;
    out << (stage.place.challenge ? ", challenge" : "") << "\n";
    out << "  crouch window: " << Span(stage.crouch) << "\n";
    out << "  dive window: " << Span(stage.dive) << "\n";
    if (stage.human) out << "  human clear rate: " << Human(*stage.human) << "\n";
    out << "  outcome: " << stage.outcome.Describe() << "\n";
    out << "  trials: " << stage.trials << "\n";
    out << "  script:\n" << SolveTrial::ScriptText(stage.key, stage.timings, stage.slowSpeed) << "\n";
}

int SolveReport::PrintAll(const std::vector<StageSolution>& stages, std::ostream& out) {
    std::string failed;
    for (const StageSolution& stage : stages) {
        PrintStage(stage, out);
        PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
        if (!Good(stage)) failed += " " + std::to_string(stage.key);
        PLUNGE_CONCAT_WARNING_ON
    }
    // An empty list of stages also ends here, as solved.
    if (failed.empty()) {
        out << "solved: every stage clears with windows of at least " << kMinWindow << " frames\n";
        return 0;
    }
    out << "unsolved stages:" << failed << "\n";
    return 1;
}

}  // namespace plunge
