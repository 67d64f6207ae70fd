#include "app/ReplayCommand.h"

#include "app/JsonOutput.h"
#include "app/ReplayFile.h"
#include "app/ReplayWorld.h"
#include "app/StartError.h"
#include "engine/audio/ClipSynth.h"
#include "engine/text/Quoted.h"

namespace plunge {

namespace {

constexpr int kVerdict = 0;
constexpr int kNoVerdict = 1;
constexpr int kRefused = 2;

JsonOutput::Json OrNull(const std::optional<double>& value) { return value ? JsonOutput::Json(*value) : JsonOutput::Json(); }
JsonOutput::Json OrNull(const std::optional<int>& value) { return value ? JsonOutput::Json(*value) : JsonOutput::Json(); }

JsonOutput::Json ToJson(const ReplayRequest& request, const Replay& replay, const ReplayWorld& world) {
    JsonOutput::Json json = {{"file", request.file.string()}, {"stage", replay.stage}, {"frames", world.Frame()},
                             {"verdict", world.Outcome().has_value()}};
    const SolveOutcome none;
    const SolveOutcome& o = world.Outcome() ? *world.Outcome() : none;
    json["clear"] = o.clear;
    json["sub_state"] = o.subState;
    json["power"] = OrNull(o.power);
    json["flight"] = OrNull(o.flight);
    json["flips"] = o.flips;
    json["accuracy"] = OrNull(o.accuracy);
    json["center"] = OrNull(o.center);
    json["pose"] = o.pose.empty() ? JsonOutput::Json() : JsonOutput::Json(o.pose);
    json["crash"] = o.crash.empty() ? JsonOutput::Json() : JsonOutput::Json(o.crash);
    json["missed"] = o.missed;
    json["outcome"] = o.Describe();
    return json;
}

}  // namespace

GameSession::Inputs ReplayInputs(const std::filesystem::path& assetsDir) {
    return {DeploymentSettings{}, HouseAdMode::NeverInit, GameAssets::Load(assetsDir),
            std::make_shared<ClipSet>(ClipSynth::All())};
}

int RunReplayCommand(const ReplayRequest& request, const std::filesystem::path& assetsDir, std::ostream& out,
                     std::ostream& err) {
    std::optional<GameSession::Inputs> inputs;
    Replay replay;
    try {
        inputs.emplace(ReplayInputs(assetsDir));
        replay = ReadReplayFile(request.file);
        try {
            CheckReplayData(replay, inputs->assets);
        } catch (const ReplayError& error) {
            throw ReplayError(error.GetReason(), Quoted(request.file.string()) + ": " + error.what());
        }
    } catch (const StartError& error) {
        err << "plunge replay: " << error.what() << "\n";
        return kRefused;
    } catch (const ReplayError& error) {
        err << "plunge replay: " << error.what() << "\n";
        return kRefused;
    }
    ReplayWorld world(*inputs, replay);
    world.Run();
    if (request.json) {
        out << JsonOutput::Dump(ToJson(request, replay, world)) << "\n";
    } else {
        out << "stage " << replay.stage << ": "
            << (world.Outcome() ? world.Outcome()->Describe() : "no verdict after " + std::to_string(world.Frame()) + " frames")
            << "\n";
    }
    return world.Outcome() ? kVerdict : kNoVerdict;
}

}  // namespace plunge
