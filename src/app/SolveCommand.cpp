/*
 * Solves the requested stages, or the whole catalogue when none is named, and reports the result.
 * Assets, output paths and stage keys are checked before the solver starts, so a bad request costs
 * no trials. After the solve the plot is written, then the clearing scripts are merged with the
 * kept ones and replaced on disk, and the report comes last, as JSON or text. A refused request or
 * a StartError while writing the scripts returns kRefused; otherwise the report's printer decides
 * the status.
 */
#include "app/SolveCommand.h"

#include "app/GameAssets.h"
#include "app/OnThreads.h"
#include "app/OutputFile.h"
#include "app/PressPhase.h"
#include "app/SolveJson.h"
#include "app/SolvePlot.h"
#include "app/Solver.h"
#include "app/StartError.h"
#include "app/TextFile.h"
#include "engine/settings/SettingInfo.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

namespace plunge {

namespace {

constexpr int kRefused = 2;

// hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
int Jobs(const SolveRequest& request) {
    if (request.jobs > 0) return request.jobs;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

ClearingWindow WindowOf(const SolveWindow& window) {
    return {window.low, window.high, window.belowLow.searchLimit, window.aboveHigh.searchLimit};
}

ClearingScript ScriptOf(const StageSolution& solution, int fixedPhase) {
    return {solution.key, solution.timings, static_cast<float>(solution.outcome.power.value_or(0.0)), fixedPhase,
            WindowOf(solution.crouch), WindowOf(solution.dive)};
}

// Each cleared stage's press phase, its script played once more in a trial of its own.
std::vector<int> PressPhases(const std::filesystem::path& assetsDir, const std::vector<StageSolution>& solutions, int threads) {
    LaunchOptions options;
    options.assetsDir = assetsDir;
    options.clearingScripts = false;
    const GameSession::Inputs inputs = GameSession::Inputs::Load(options);
    // Each index writes its own slot, so the threads need no lock and phases[i] stays paired with
    // solutions[i]. A stage that did not clear keeps 0, which Merged does not read.
    std::vector<int> phases(solutions.size(), 0);
    OnThreads(solutions.size(), threads, [&](std::size_t i, int) {
        if (!solutions[i].clear) return;
        SolveTrial trial(inputs, solutions[i].key);
        PressPhase phase;
        trial.Run(solutions[i].timings, &phase);
        phases[i] = static_cast<int>(phase.Phase().value_or(0));
    });
    return phases;
}

// The scripts of `kept` the solve did not touch, those of the stages that cleared, none of the
// stages that did not.
ClearingScripts Merged(const ClearingScripts& kept, const std::vector<StageSolution>& solutions,
                       const std::vector<int>& phases, const StageCatalogueData& catalogue) {
    std::vector<ClearingScript> scripts;
    for (const ClearingScript& script : kept.All()) {
        // A kept script also drops out when the catalogue no longer has its stage. With 3, 5 and 9
        // kept, 9 gone from the catalogue and only 5 solved but not cleared, just 3 remains.
        const bool solved = std::any_of(solutions.begin(), solutions.end(), [&](const StageSolution& s) { return s.key == script.key; });
        if (!solved && catalogue.Find(script.key) != nullptr) scripts.push_back(script);
    }
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        if (solutions[i].clear) scripts.push_back(ScriptOf(solutions[i], phases[i]));
    }
    return ClearingScripts(std::move(scripts));
}

// Through a file beside it, so a solve cut short leaves the old file whole.
void WriteScripts(const ClearingScripts& scripts, const std::filesystem::path& file) {
    const std::filesystem::path temporary = file.string() + ".new";
    TextFile::Write(temporary, ClearingScriptFile::Text(scripts), "--write-assets");
    // The error_code form does not throw filesystem_error, so a failed rename reaches the caller
    // as the StartError it catches.
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) throw StartError("cannot replace " + file.string() + ": " + error.message());
}

}  // namespace

// An empty variable counts as unset, and the trials' fresh data directories hold no config file.
void UnsetRemoteAddresses() {
    for (const SettingInfo& setting : AllSettings()) {
        if (setting.IsAddress()) ::setenv(std::string(setting.variable).c_str(), "", 1);
    }
}

int RunSolveCommand(const SolveRequest& request, const std::filesystem::path& assetsDir,
                    std::ostream& out, std::ostream& err) {
    GameAssets assets;
    ClearingScriptFile::Result kept;
    try {
        // The scripts are what a solve makes again: a broken clears.json must not stop it.
        assets = GameAssets::Load(assetsDir, false);
        if (request.writeAssets) {
            OutputFile::Check(assetsDir / ClearingScriptFile::kFileName, "--write-assets");
            // Solving only some stages keeps the others' scripts, so the file must read.
            if (!request.keys.empty()) kept = ClearingScriptFile::Load(assetsDir);
            // Without keys the old file is not read: the whole catalogue is solved afresh, and a
            // stage that does not clear ends up with no script.
            if (!kept.Ok()) throw StartError(kept.errors);
        }
    } catch (const StartError& error) {
        err << "plunge solve: " << error.what() << "\n";
        return kRefused;
    }
    // These pointers lead into assets.stages, which must stay unchanged until the solve is over.
    std::map<int, const StageData*> catalogue;
    std::map<int, StagePlace> places;
    for (const MapData& map : assets.stages.data.maps) {
        for (const StageData& stage : map.stages) {
            // places.size() numbers the stages from 0 across all maps. A repeated key adds no
            // entry and so uses up no number: keys 4, 7, 4, 9 give 4 the number 0, 7 the number 1
            // and 9 the number 2.
            StagePlace place{map.idx, static_cast<int>(places.size()), stage.challenge, {}};
            for (const MissionData& mission : stage.missions) place.missions.emplace_back(ToString(mission.type));
            // The first of a repeated key is the one the game opens.
            if (catalogue.emplace(stage.key, &stage).second) places.emplace(stage.key, std::move(place));
        }
    }
    std::vector<const StageData*> asked;
    for (const int key : request.keys) {
        const auto found = catalogue.find(key);
        if (found == catalogue.end()) {
            err << "plunge solve: the catalogue has no stage " << key << "\n";
            return kRefused;
        }
        asked.push_back(found->second);
    }
    if (asked.empty()) {
        // The std::map yields ascending keys, whatever order the maps list their stages in.
        for (const auto& [key, stage] : catalogue) asked.push_back(stage);
    }

    if (request.plot) {
        try {
            OutputFile::Check(*request.plot, "--plot");
        } catch (const StartError& error) {
            err << "plunge solve: " << error.what() << "\n";
            return kRefused;
        }
    }

    // setenv must not race with other threads reading the environment, so this comes before the
    // solve starts its jobs.
    UnsetRemoteAddresses();
    Solver solver(assetsDir, request.logTrials ? &err : nullptr);
    solver.SetHuman(request.human);
    solver.SetSlowSpeed(request.slowSpeed);
    // The time and the trial count cover SolveEach alone; the replays PressPhases runs later are
    // in neither.
    const auto start = std::chrono::steady_clock::now();
    std::vector<StageSolution> solutions = solver.SolveEach(asked, Jobs(request));
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    int trials = 0;
    for (StageSolution& solution : solutions) {
        solution.place = places.at(solution.key);
        trials += solution.trials;
    }
    if (request.plot) SolvePlot::Write(solutions, *request.plot);
    if (request.writeAssets) {
        try {
            const std::vector<int> phases = PressPhases(assetsDir, solutions, Jobs(request));
            WriteScripts(Merged(kept.scripts, solutions, phases, assets.stages.data), assetsDir / ClearingScriptFile::kFileName);
        } catch (const StartError& error) {
            err << "plunge solve: " << error.what() << "\n";
            return kRefused;
        }
    }
    // The summary line below is left out for JSON, so `out` holds only what SolveJson prints.
    if (request.json) return SolveJson::Print(solutions, trials, wall.count(), request.human, out);
    const int status = SolveReport::PrintAll(solutions, out);
    out << solutions.size() << " stages, " << trials << " trials, " << wall.count() << " s\n";
    return status;
}

}  // namespace plunge
