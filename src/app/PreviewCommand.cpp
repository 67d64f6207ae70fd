/*
 * Solves one stage, then plays a short headless run into its lobby and draws the stage there with
 * the solved flight path. The data, the stage key and the output file are checked first, so a
 * refusal comes before the solving starts. The exit status follows the path and not the picture: a
 * stage drawn without a clearing path still returns 1.
 */
#include "app/PreviewCommand.h"

#include "app/GameAssets.h"
#include "app/HeadlessRunner.h"
#include "app/JsonOutput.h"
#include "app/OffscreenDrawing.h"
#include "app/OutputFile.h"
#include "app/ScriptParser.h"
#include "app/SolveCommand.h"
#include "app/Solver.h"
#include "app/StagePreview.h"
#include "app/StartError.h"
#include "app/TrialDirectory.h"

#include <stdexcept>

namespace plunge {

namespace {

constexpr int kDrawn = 0;
constexpr int kNoPath = 1;
constexpr int kRefused = 2;
constexpr int kPictureWidth = 1080;
constexpr int kPictureHeight = 1920;
// Long past the loading screen and the stage's lobby, which the script waits for.
constexpr double kLongestPreviewRun = 60.0;

// Opens the stage's lobby on a fresh data directory, which starts at stage 0, and stays a second.
std::string LobbyScript(int key) {
    std::string text = "when game_state Lobby\n";
    // Stage 0 is already on show, so one wait is enough. For key 3 the script adds "after 0.1
    // stage 3" and waits for the lobby a second time.
    if (key != 0) text += "after 0.1 stage " + std::to_string(key) + "\nwhen game_state Lobby\n";
    return text;
}

// Plays up to the stage's lobby and draws the preview there.
void Draw(const StageData& stage, const std::vector<glm::vec3>& path, const std::filesystem::path& assetsDir,
          const std::filesystem::path& out) {
    // Declared first so that it is destroyed last, after the runner that was given its path.
    const TrialDirectory directory;
    LaunchOptions options;
    options.headlessAsked = true;
    // No file of this name is written here: the text is set directly below, and the name goes to
    // the parser with it.
    options.scriptPath = "preview-" + std::to_string(stage.key) + ".txt";
    options.scriptText = LobbyScript(stage.key);
    options.dataDir = directory.Path();
    options.assetsDir = assetsDir;
    options.maxTime = kLongestPreviewRun;
    options.tutorial = false;
    options.screenWidth = kPictureWidth;
    options.screenHeight = kPictureHeight;
    // A stream without a buffer discards what is written to it, so the run's messages do not mix
    // with the command's own.
    std::ostream silence(nullptr);
    HeadlessRunner runner(options, ScriptParser::Parse(options.scriptText, options.scriptPath->string()), silence);
    OffscreenDrawing drawing(kPictureWidth, kPictureHeight);
    StagePreview preview(stage, path, drawing, out);
    runner.Observe(preview);
    runner.Run();
    // The result of Run is not looked at; whether the preview was drawn decides if the run
    // succeeded.
    if (!preview.Drawn()) throw std::runtime_error("stage " + std::to_string(stage.key) + ": its lobby never opened");
}

JsonOutput::Json Point(const glm::vec3& point) {
    return JsonOutput::Json::array({point.x, point.y, point.z});
}

}  // namespace

int RunPreviewCommand(const PreviewRequest& request, const std::filesystem::path& assetsDir, std::ostream& out,
                      std::ostream& err) {
    // Declared outside the try so that the assets, where stage is looked up, last until the final
    // use of stage.
    GameAssets assets;
    const StageData* stage = nullptr;
    try {
        assets = GameAssets::Load(assetsDir);
        stage = assets.stages.data.Find(request.key);
        if (stage == nullptr) throw StartError("the catalogue has no stage " + std::to_string(request.key));
        OutputFile::Check(request.out, "--out");
    } catch (const StartError& error) {
        err << "plunge preview: " << error.what() << "\n";
        return kRefused;
    }

    UnsetRemoteAddresses();
    Solver solver(assetsDir);
    // Must come before Solve, since the path that is drawn and printed is taken from its solution.
    solver.SetRecordsFlightPaths(true);
    const StageSolution solution = solver.Solve(*stage);
    try {
        Draw(*stage, solution.flightPath, assetsDir, request.out);
    } catch (const std::runtime_error& error) {
        err << "plunge preview: " << error.what() << "\n";
        return kRefused;
    }
    // Both are needed: a clearing solution without recorded points counts as no path. The "clear"
    // field of the JSON reports this combined value, not solution.clear alone.
    const bool pathFound = solution.clear && !solution.flightPath.empty();
    if (!pathFound) {
        err << "plunge preview: stage " << stage->key << ": no clearing path found (closest miss: "
            << solution.outcome.Describe() << "); drawn without one\n";
    }
    if (request.json) {
        JsonOutput::Json path = JsonOutput::Json::array();
        for (const glm::vec3& point : solution.flightPath) path.push_back(Point(point));
        out << JsonOutput::Dump({{"key", stage->key},
                                 {"out", request.out.string()},
                                 {"clear", pathFound},
                                 {"marks", {Point(stage->goal.minRoundPos), Point(stage->goal.maxRoundPos)}},
                                 {"path", path}})
            << "\n";
    } else {
        out << "stage " << stage->key << ": " << request.out.string() << ", "
            << (pathFound ? std::to_string(solution.flightPath.size()) + " path points" : "no clearing path") << "\n";
    }
    return pathFound ? kDrawn : kNoPath;
}

}  // namespace plunge
