/*
 * Turns the solved stages into one JSON object and writes it as a single line. The builders nest:
 * a stage holds its two windows, a window its two edges, and an edge the attempt that stopped the
 * search there. Whatever was not found or not asked for becomes null instead of being left out, so
 * a reader meets the same keys in each stage. The return value repeats the object's own verdict.
 */
#include "app/SolveJson.h"

#include "app/JsonOutput.h"
#include "app/Script.h"

#include <nlohmann/json.hpp>

namespace plunge {

namespace {

using Json = nlohmann::ordered_json;

// Null means the timing still cleared where the search stopped, so there is no failing attempt to
// show. A negative frame was never played and its outcome is empty, so a fixed text replaces
// Describe().
Json Bound(const SolveBound& bound) {
    if (bound.searchLimit) return nullptr;
    const SolveOutcome& outcome = bound.outcome;
    return {{"frame", bound.frame},
            {"crash", outcome.crash.empty() ? Json(nullptr) : Json(outcome.crash)},
            {"missions", outcome.missed},
            {"outcome", bound.frame < 0 ? "below 0 frames: not played" : outcome.Describe()}};
}

Json Edge(int frame, const SolveBound& bound) {
    return {{"frame", frame}, {"search_limit", bound.searchLimit}, {"bound", Bound(bound)}};
}

// The cast keeps the division in floating point: a window of 3 frames at 60 a second gives 0.05.
Json Window(const SolveWindow& window) {
    return {{"frames", window.Width()},
            {"search_limit", window.AtSearchLimit()},
            {"seconds", static_cast<double>(window.Width()) / Script::kFramesPerSecond},
            {"low", Edge(window.low, window.belowLow)},
            {"high", Edge(window.high, window.aboveHigh)}};
}

Json Human(const std::optional<HumanEstimate>& human) {
    if (!human) return nullptr;
    return {{"rate", human->Rate()},
            {"low", human->interval.low},
            {"high", human->interval.high},
            {"trials", human->trials},
            {"clears", human->clears},
            {"played", human->played}};
}

Json Stage(const StageSolution& stage) {
    Json json{{"key", stage.key},
              {"map", stage.place.map},
              {"index", stage.place.index},
              {"challenge", stage.place.challenge},
              {"missions", stage.place.missions},
              {"clear", stage.clear},
              {"good", SolveReport::Good(stage)},
              {"trials", stage.trials},
              {"timings", {{"crouch", stage.timings.crouch}, {"roll_start", stage.timings.rollStart}, {"roll", stage.timings.roll}}},
              {"outcome", stage.outcome.Describe()}};
    // Without a clear the timings written above belong to the closest miss, so there are no
    // windows and no script to offer.
    json["windows"] = stage.clear ? Json{{"crouch", Window(stage.crouch)}, {"dive", Window(stage.dive)}} : Json(nullptr);
    json["script"] = stage.clear ? Json(SolveTrial::ScriptText(stage.key, stage.timings, stage.slowSpeed)) : Json(nullptr);
    json["human"] = Human(stage.human);
    return json;
}

}  // namespace

int SolveJson::Print(const std::vector<StageSolution>& stages, int trials, double seconds,
                     const std::optional<HumanOptions>& human, std::ostream& out) {
    Json report{{"stages", Json::array()}, {"unsolved", Json::array()}};
    for (const StageSolution& stage : stages) {
        report["stages"].push_back(Stage(stage));
        // A cleared stage with too narrow a window is listed too, so a key can stand here while
        // its `clear` is true.
        if (!SolveReport::Good(stage)) report["unsolved"].push_back(stage.key);
    }
    // Valid only once the loop has filled the list; no stages at all counts as solved.
    report["solved"] = report["unsolved"].empty();
    report["min_window"] = SolveReport::kMinWindow;
    report["trials"] = trials;
    report["seconds"] = seconds;
    // A trial count of 0 or less is written as null; `reach` is a constant, not a result.
    report["human"] = human ? Json{{"sigma_ms", human->sigmaMs},
                                   {"seed", human->seed},
                                   {"trials", human->trials > 0 ? Json(human->trials) : Json(nullptr)},
                                   {"reach", HumanEstimate::kTargetHalfWidth}}
                            : Json(nullptr);
    out << JsonOutput::Dump(report) << '\n';
    return report["solved"].get<bool>() ? 0 : 1;
}

}  // namespace plunge
