#include "app/SolveCommand.h"

#include "app/GameAssets.h"
#include "app/SolveJson.h"
#include "app/Solver.h"
#include "app/StartError.h"
#include "engine/settings/SettingInfo.h"

#include <chrono>
#include <cstdlib>
#include <map>

namespace plunge {

namespace {

constexpr int kRefused = 2;
// Trials wait on their data directories' disk writes as much as they compute, so several run at
// once; few enough to leave the machine to others.
constexpr int kThreads = 4;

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
    for (const MapData& map : assets.stages.data.maps) {
        for (const StageData& stage : map.stages) catalogue.emplace(stage.key, &stage);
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

    UnsetRemoteAddresses();
    Solver solver(assetsDir, request.trials ? &err : nullptr);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<StageSolution> solutions = solver.SolveEach(asked, kThreads);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    int trials = 0;
    for (const StageSolution& solution : solutions) trials += solution.trials;
    if (request.json) return SolveJson::Print(solutions, trials, wall.count(), out);
    const int status = SolveReport::PrintAll(solutions, out);
    out << solutions.size() << " stages, " << trials << " trials, " << wall.count() << " s\n";
    return status;
}

}  // namespace plunge
