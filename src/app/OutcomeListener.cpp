/*
 * Folds a stream of trace events into one SolveOutcome. Until the verdict each kind of event fills
 * its own part of the outcome; in later frames only the showing of a result panel is noted. Events
 * must arrive in the order they were recorded, since the flight time and the verdict's cut-off
 * depend on earlier ones.
 */
#include "app/OutcomeListener.h"

#include "engine/text/ConcatWarning.h"

namespace plunge {

void OutcomeListener::Hear(const TraceEvent& event) {
    const auto& f = event.fields;
    // The verdict's frame still judges the missions; what comes after is the result screen's.
    if (_verdict && event.frame > _verdictFrame) {
        const bool result = f["element"] == TraceValue("result.success") || f["element"] == TraceValue("result.fail");
        if (event.kind == "ui" && result && f["shown"] == TraceValue(true)) {
            _resultShown = true;
        }
        return;
    }
    if (event.kind == "sub_state" && f["value"] != TraceValue("None")) {
        _outcome.subState = f["value"].Text();
        if (_outcome.subState == "InGame_Success") _outcome.clear = true;
        if (_outcome.subState == "InGame_Success" || _outcome.subState == "InGame_Fail") {
            _verdict = true;
            _verdictFrame = event.frame;
        }
    } else if (event.kind == "launch") {
        _outcome.power = static_cast<float>(f["power"].Number());  // a float, written in its shortest text
        _launchTime = event.t;
    } else if (event.kind == "flip") {
        _outcome.flips = static_cast<int>(f["count"].Integer());
    } else if (event.kind == "entry" && !_outcome.accuracy) {
        // Only the first entry counts. A launch at 2.5 s and an entry at 4.0 s give a flight of
        // 1.5 s; without a launch heard, flight is left alone.
        _outcome.accuracy = static_cast<int>(f["accuracy"].Integer());
        _outcome.center = static_cast<int>(f["center"].Integer());
        _outcome.pose = f["pose"].Text();
        if (_launchTime) _outcome.flight = event.t - *_launchTime;
    } else if (event.kind == "crash" && _outcome.crash.empty()) {
        _outcome.crash = f["part"].Text() + " with " + (f.Contains("with") ? f["with"].Text() : "?");
    } else if (event.kind == "mission") {
        PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
        const std::string mission = f["type"].Text() + " " + std::to_string(f["score"].Integer()) + "/" +
                                    std::to_string(f["target"].Integer());
        _outcome.missions += " " + mission;
        // Missions that were not cleared are listed a second time under the same "type
        // score/target" text.
        if (!f["clear"].Bool()) _outcome.missed.push_back(mission);
        PLUNGE_CONCAT_WARNING_ON
    } else if (event.kind == "stage" && f["key"] == TraceValue(_key)) {
        _lobby = true;
    }
}

}  // namespace plunge
