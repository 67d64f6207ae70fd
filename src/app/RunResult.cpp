/*
 * Writes a run's result as JSON, with the keys in the order they are assigned, since ordered_json
 * keeps insertion order.
 */
#include "app/RunResult.h"

#include "app/JsonOutput.h"

#include <cmath>

namespace plunge {

std::string RunResult::SummaryLine() const {
    nlohmann::ordered_json summary;
    summary["frames"] = frames;
    // Rounds to whole microseconds: 1.23456789 becomes 1.234568.
    summary["time"] = std::round(time * 1e6) / 1e6;
    summary["script_complete"] = scriptComplete;
    summary["exit"] = exit;
    summary["game_state"] = gameState;
    summary["sub_state"] = subState;
    summary["current_stage"] = currentStage;
    summary["attempts"] = attempts;
    summary["successes"] = successes;
    summary["fails"] = fails;
    return JsonOutput::Dump(summary);
}

}  // namespace plunge
