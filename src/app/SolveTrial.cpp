#include "app/SolveTrial.h"

#include "app/OutcomeListener.h"
#include "app/ScriptParser.h"
#include "app/ScriptPlayer.h"
#include "engine/world/World.h"
#include "ui/screens/LobbyUI.h"
#include "ui/screens/MissionGuideImage.h"

#include <algorithm>
#include <cmath>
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
// Room for the loading screen and the first lobby on the way to the stage's.
constexpr double kLoadingSeconds = 30.0;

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

SolveTrial::SolveTrial(const GameSession::Inputs& inputs, int key) : _inputs(inputs), _key(key) {}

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

SolveOutcome SolveTrial::Run(const SolveTimings& timings, FrameObserver* observer) {
    LaunchOptions options;
    options.headlessAsked = true;
    options.dataDir = _directory.Path();
    // The tutorial's pauses would stop the clock the timings are measured in.
    options.tutorial = false;
    options.memoryStores = true;
    const std::string text = ScriptText(_key, timings);
    const Script script = ScriptParser::Parse(text, "solve-" + std::to_string(_key) + ".txt");

    OutcomeListener listener(_key);
    World world(options.seed);
    world.GetScreen().SetSize(options.screenWidth, options.screenHeight);
    const int heard = world.GetTrace().AddListener([&listener](const TraceEvent& event) { listener.Hear(event); });
    {
        ScriptPlayer player(world, script);
        std::ostream silence(nullptr);  // what a trial's game says on standard error is the solver's noise
        GameSession game(world, options, _inputs, silence, GameBackends::Kind::Headless);
        if (observer != nullptr) observer->Begin(world, game.Scene(), _inputs.assets);
        long long last = std::llround(kLoadingSeconds * Script::kFramesPerSecond);
        bool bounded = false;
        for (long long frame = 1; frame <= last; ++frame) {
            player.BeforeFrame(frame);
            if (player.Failed()) break;
            world.FrameTicks(World::kHeadlessFrameTicks);
            player.AfterFrame(frame);
            if (observer != nullptr) observer->AfterFrame(frame);
            if (listener.Verdict() || player.Complete()) break;
            if (listener.Lobby() && !bounded) {
                // From the stage's lobby on: the wait, the crouch and the attempt.
                last = frame + StartDelay(_key) + timings.crouch +
                       std::llround(kAttemptSeconds * Script::kFramesPerSecond);
                bounded = true;
            }
        }
    }
    world.GetTrace().RemoveListener(heard);
    return listener.Take();
}

}  // namespace plunge
