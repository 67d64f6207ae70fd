#include "app/SolveTrial.h"

#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"
#include "app/ScriptParser.h"
#include "app/TraceReader.h"
#include "app/TrialDirectory.h"
#include "engine/text/ConcatWarning.h"
#include "ui/screens/LobbyUI.h"
#include "ui/screens/MissionGuideImage.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace plunge {

namespace {

// Where the finger touches: clear of every button, as a player's thumb would be.
constexpr const char* kFingerAt = "540 1300";
// After the stage's lobby opens: past the 0.4 s before a touch may start the attempt.
constexpr int kStartDelay = 30;
// A stage whose lobby shows a mission guide waits too for its blocker to lift, with a frame to spare.
constexpr int kGuideFrames = static_cast<int>(
    (2.0f * MissionGuideImage::kSlideSeconds + MissionGuideImage::kStaySeconds) * Script::kFramesPerSecond) + 2;
// From the finger up to the sure end of an attempt: the board's throw, a flight of at most
// 3 s, the success wait, with room to spare.
constexpr double kAttemptSeconds = 4.5;
// Room for the loading screen on the first trial, before the lobby's frame is known.
constexpr double kFirstTrialSeconds = 30.0;

// A fresh run shows the guide the first time the lobby opens on its stage.
int StartDelay(int key) {
    const auto& guides = LobbyUI::kGuideStages;
    const bool guided = std::find(guides.begin(), guides.end(), key) != guides.end();
    return kStartDelay + (guided ? kGuideFrames : 0);
}

std::string Seconds(int frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(frames) / Script::kFramesPerSecond);
    return text;
}

}  // namespace

std::string SolveOutcome::Describe() const {
    std::ostringstream text;
    text << (subState.empty() ? "no attempt" : subState);
    if (power) text << ", power " << *power;
    if (flight) text << ", flight " << *flight << " s";
    text << ", " << flips << " flips";
    if (accuracy) text << ", entry in " << pose << " accuracy " << *accuracy << " center " << *center;
    if (!crash.empty()) text << ", crash " << crash;
    if (!missions.empty()) text << ", missions" << missions;
    return text.str();
}

SolveTrial::SolveTrial(std::filesystem::path assetsDir, int key) : _assetsDir(std::move(assetsDir)), _key(key) {}

std::string SolveTrial::ScriptText(int key, const SolveTimings& timings) {
    std::string text = "# stage " + std::to_string(key) + ", found by plunge solve\n";
    if (key == 0) text += "# play it with --no-tutorial: on a first start the tutorial's pauses guide the dive\n";
    text += "when game_state Lobby\n";
    // A fresh data directory opens stage 0; any other stage is chosen through the designer control.
    if (key != 0) text += "after 0.1 stage " + std::to_string(key) + "\nwhen game_state Lobby\n";
    text += "after " + Seconds(StartDelay(key)) + " down " + kFingerAt + "\n";
    text += "after " + Seconds(timings.crouch) + " up\n";
    text += "when player_state Jump\n";
    text += "after " + Seconds(timings.rollStart) + " down " + kFingerAt + "\n";
    text += "after " + Seconds(timings.roll) + " up\n";
    text += "when sub_state InGame_Success\n";
    return text;
}

double SolveTrial::MaxTime(const SolveTimings& timings) const {
    if (!_lobbyFrame) return kFirstTrialSeconds;
    return static_cast<double>(*_lobbyFrame + StartDelay(_key) + timings.crouch) / Script::kFramesPerSecond +
           kAttemptSeconds;
}

SolveOutcome SolveTrial::Run(const SolveTimings& timings, FrameObserver* observer) {
    const TrialDirectory directory;
    LaunchOptions options;
    options.headlessAsked = true;
    options.scriptPath = "solve-" + std::to_string(_key) + ".txt";
    options.scriptText = ScriptText(_key, timings);
    options.tracePath = directory.Path() / "trace.jsonl";
    options.dataDir = directory.Path();
    options.assetsDir = _assetsDir;
    options.maxTime = MaxTime(timings);
    // The tutorial's pauses would stop the clock the timings are measured in.
    options.tutorial = false;

    std::ostream silence(nullptr);  // what a trial's run says on standard error is the solver's noise
    HeadlessRunner runner(options, ScriptParser::Parse(options.scriptText, options.scriptPath->string()), silence);
    if (observer != nullptr) runner.Observe(*observer);
    runner.Run();

    SolveOutcome outcome;
    std::optional<double> launchTime;
    for (const TraceEvent& event : TraceReader::ReadFile(*options.tracePath)) {
        const auto& f = event.fields;
        if (event.kind == "stage" && f["key"] == TraceValue(_key) && !_lobbyFrame) {
            _lobbyFrame = event.frame;
        } else if (event.kind == "sub_state" && f["value"] != TraceValue("None")) {
            outcome.subState = f["value"].Text();
            if (outcome.subState == "InGame_Success") outcome.clear = true;
        } else if (event.kind == "launch") {
            outcome.power = static_cast<float>(f["power"].Number());  // a float, written in its shortest text
            launchTime = event.t;
        } else if (event.kind == "flip") {
            outcome.flips = static_cast<int>(f["count"].Integer());
        } else if (event.kind == "entry" && !outcome.accuracy) {
            outcome.accuracy = static_cast<int>(f["accuracy"].Integer());
            outcome.center = static_cast<int>(f["center"].Integer());
            outcome.pose = f["pose"].Text();
            if (launchTime) outcome.flight = event.t - *launchTime;
        } else if (event.kind == "crash" && outcome.crash.empty()) {
            outcome.crash = f["part"].Text() + " with " + (f.Contains("with") ? f["with"].Text() : "?");
        } else if (event.kind == "mission") {
            PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
            const std::string mission = f["type"].Text() + " " + std::to_string(f["score"].Integer()) + "/" +
                                        std::to_string(f["target"].Integer());
            outcome.missions += " " + mission;
            if (!f["clear"].Bool()) outcome.missed.push_back(mission);
            PLUNGE_CONCAT_WARNING_ON
        }
    }
    return outcome;
}

}  // namespace plunge
