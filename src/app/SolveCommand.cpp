#include "app/SolveCommand.h"

#include "app/GameAssets.h"
#include "app/OutputFile.h"
#include "app/SolveJson.h"
#include "app/SolvePlot.h"
#include "app/Solver.h"
#include "app/StartError.h"
#include "engine/settings/SettingInfo.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

namespace plunge {

namespace {

constexpr int kRefused = 2;

int Jobs(const SolveRequest& request) {
    if (request.jobs > 0) return request.jobs;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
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
    try {
        assets = GameAssets::Load(assetsDir);
    } catch (const StartError& error) {
        err << "plunge solve: " << error.what() << "\n";
        return kRefused;
    }
    std::map<int, const StageData*> catalogue;
    std::map<int, StagePlace> places;
    for (const MapData& map : assets.stages.data.maps) {
        for (const StageData& stage : map.stages) {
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

    UnsetRemoteAddresses();
    Solver solver(assetsDir, request.logTrials ? &err : nullptr);
    solver.SetHuman(request.human);
    solver.SetSlowSpeed(request.slowSpeed);
    const auto start = std::chrono::steady_clock::now();
    std::vector<StageSolution> solutions = solver.SolveEach(asked, Jobs(request));
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    int trials = 0;
    for (StageSolution& solution : solutions) {
        solution.place = places.at(solution.key);
        trials += solution.trials;
    }
    if (request.plot) SolvePlot::Write(solutions, *request.plot);
    if (request.json) return SolveJson::Print(solutions, trials, wall.count(), request.human, out);
    const int status = SolveReport::PrintAll(solutions, out);
    out << solutions.size() << " stages, " << trials << " trials, " << wall.count() << " s\n";
    return status;
}

}  // namespace plunge
