/*
 * Plays a recorded attempt again and reports how it ended. The game data, the replay file, the
 * output path and the match between replay and data are checked before anything is played. With an
 * output path ReplayGifFile plays the attempt and writes the pictures; without one a ReplayWorld
 * is run directly. Both ways fill the same Played record, from which the report and the exit
 * status are made. Any verdict returns 0, whether the dive cleared or not.
 */
#include "app/ReplayCommand.h"

#include "app/JsonOutput.h"
#include "app/OutputFile.h"
#include "app/ReplayGifFile.h"
#include "app/ReplayFile.h"
#include "app/ReplayWorld.h"
#include "app/StartError.h"
#include "engine/audio/ClipSynth.h"
#include "engine/text/Quoted.h"

#include <optional>
#include <stdexcept>

namespace plunge {

namespace {

constexpr int kVerdict = 0;
constexpr int kNoVerdict = 1;
constexpr int kRefused = 2;

// A missing value becomes JSON null, so its key still appears in the output.
JsonOutput::Json OrNull(const std::optional<double>& value) { return value ? JsonOutput::Json(*value) : JsonOutput::Json(); }
JsonOutput::Json OrNull(const std::optional<int>& value) { return value ? JsonOutput::Json(*value) : JsonOutput::Json(); }

// How the dive played: logic frames from the press and its outcome, none without a verdict.
struct Played {
    long long frames = 0;
    std::optional<SolveOutcome> outcome;
};

JsonOutput::Json ToJson(const ReplayRequest& request, const Replay& replay, const Played& played) {
    JsonOutput::Json json = {{"file", request.file.string()}, {"stage", replay.stage}, {"frames", played.frames},
                             {"verdict", played.outcome.has_value()}};
    // Without a verdict a default outcome fills the fields, so the same keys are written either
    // way; "verdict" tells the two cases apart.
    const SolveOutcome none;
    const SolveOutcome& o = played.outcome ? *played.outcome : none;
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
    // Optional because the inputs are built inside the try but used after it.
    std::optional<GameSession::Inputs> inputs;
    Replay replay;
    try {
        inputs.emplace(ReplayInputs(assetsDir));
        replay = ReadReplayFile(request.file);
        if (request.out) OutputFile::Check(*request.out, "--out");
        try {
            CheckReplayData(replay, inputs->assets);
        } catch (const ReplayError& error) {
            // Adds the file name to the message and keeps the reason. The new error is still
            // thrown inside the outer try, so the ReplayError handler below prints it and returns
            // 2.
            throw ReplayError(error.GetReason(), Quoted(request.file.string()) + ": " + error.what());
        }
    } catch (const StartError& error) {
        err << "plunge replay: " << error.what() << "\n";
        return kRefused;
    } catch (const ReplayError& error) {
        err << "plunge replay: " << error.what() << "\n";
        return kRefused;
    }
    Played played;
    std::optional<ReplayGifFile::Written> gif;
    if (request.out) {
        try {
            gif = ReplayGifFile::Write(*inputs, replay, *request.out);
        } catch (const std::runtime_error& error) {
            err << "plunge replay: " << error.what() << "\n";
            return kRefused;
        }
        played = {gif->frames, gif->outcome};
    } else {
        std::optional<ReplayWorld> world;
        try {
            // Only the building of the world is guarded here; an exception from Run goes on to the
            // caller.
            world.emplace(*inputs, replay);
        } catch (const std::runtime_error& error) {
            err << "plunge replay: " << Quoted(request.file.string()) << ": " << error.what() << "\n";
            // A world that cannot be set up for this replay counts as no verdict, so the status is
            // 1, unlike the 2 for a picture file that fails.
            return kNoVerdict;
        }
        world->Run();
        played = {world->Frame(), world->Outcome()};
    }
    if (request.json) {
        JsonOutput::Json json = ToJson(request, replay, played);
        // gif is set only when request.out is, so the path can be dereferenced here and in the
        // text report below.
        if (gif) {
            json["out"] = request.out->string();
            json["pictures"] = gif->pictures;
            json["bytes"] = gif->bytes;
        }
        out << JsonOutput::Dump(json) << "\n";
    } else {
        out << "stage " << replay.stage << ": "
            << (played.outcome ? played.outcome->Describe() : "no verdict after " + std::to_string(played.frames) + " frames")
            << "\n";
        if (gif) out << request.out->string() << ": " << gif->pictures << " pictures, " << gif->bytes << " bytes\n";
    }
    return played.outcome ? kVerdict : kNoVerdict;
}

}  // namespace plunge
