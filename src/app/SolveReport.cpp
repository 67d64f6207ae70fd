#include "app/SolveReport.h"

#include "app/Script.h"
#include "engine/text/ConcatWarning.h"

#include <cstdio>
#include <string>

namespace plunge {

namespace {

std::string Span(const SolveWindow& window) {
    char text[96];
    std::snprintf(text, sizeof text, "%d frames (%.3f s, %d..%d)", window.Width(),
                  static_cast<double>(window.Width()) / Script::kFramesPerSecond, window.low, window.high);
    return text;
}

}  // namespace

bool SolveReport::Good(const StageSolution& stage) {
    return stage.clear && stage.crouch.Width() >= kMinWindow && stage.dive.Width() >= kMinWindow;
}

void SolveReport::PrintStage(const StageSolution& stage, std::ostream& out) {
    if (!stage.clear) {
        out << "stage " << stage.key << ": not cleared after " << stage.trials << " trials\n";
        out << "  closest: " << stage.outcome.Describe() << "\n";
        out << "  closest timings: crouch " << stage.timings.crouch << ", roll start " << stage.timings.rollStart
            << ", roll " << stage.timings.roll << " frames\n\n";
        return;
    }
    out << "stage " << stage.key << ": clear" << (Good(stage) ? "" : " (windows too narrow)") << "\n";
    out << "  crouch window: " << Span(stage.crouch) << "\n";
    out << "  dive window: " << Span(stage.dive) << "\n";
    out << "  outcome: " << stage.outcome.Describe() << "\n";
    out << "  trials: " << stage.trials << "\n";
    out << "  script:\n" << SolveTrial::ScriptText(stage.key, stage.timings) << "\n";
}

int SolveReport::PrintAll(const std::vector<StageSolution>& stages, std::ostream& out) {
    std::string failed;
    for (const StageSolution& stage : stages) {
        PrintStage(stage, out);
        PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
        if (!Good(stage)) failed += " " + std::to_string(stage.key);
        PLUNGE_CONCAT_WARNING_ON
    }
    if (failed.empty()) {
        out << "solved: every stage clears with windows of at least " << kMinWindow << " frames\n";
        return 0;
    }
    out << "unsolved stages:" << failed << "\n";
    return 1;
}

}  // namespace plunge
