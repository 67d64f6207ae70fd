#include "app/SolveCommand.h"

#include "app/GameAssets.h"
#include "app/Solver.h"
#include "app/StartError.h"
#include "engine/settings/SettingInfo.h"
#include "engine/text/Quoted.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <map>

namespace plunge {

namespace {

constexpr int kRefused = 2;
// Trials wait on their data directories' disk writes as much as they compute, so several run at
// once; few enough to leave the machine to others.
constexpr int kThreads = 4;

// The solver's trials talk to nobody: an empty variable counts as unset, and the trials' fresh
// data directories hold no config file.
void UnsetRemoteAddresses() {
    for (const SettingInfo& setting : AllSettings()) {
        if (setting.IsAddress()) ::setenv(std::string(setting.variable).c_str(), "", 1);
    }
}

}  // namespace

int RunSolveCommand(const std::vector<std::string>& arguments, const std::filesystem::path& assetsDir,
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
    bool logTrials = false;
    for (const std::string& argument : arguments) {
        if (argument == "--trials") {
            logTrials = true;
            continue;
        }
        int key = 0;
        const char* end = argument.data() + argument.size();
        const auto [stop, error] = std::from_chars(argument.data(), end, key);
        if (error != std::errc() || stop != end) {
            err << "plunge solve: " << Quoted(argument) << " is not a stage key (usage: plunge solve [--trials] [KEY...])\n";
            return kRefused;
        }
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
    Solver solver(assetsDir, logTrials ? &err : nullptr);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<StageSolution> solutions = solver.SolveEach(asked, kThreads);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    int trials = 0;
    for (const StageSolution& solution : solutions) trials += solution.trials;
    const int status = SolveReport::PrintAll(solutions, out);
    out << solutions.size() << " stages, " << trials << " trials, " << wall.count() << " s\n";
    return status;
}

}  // namespace plunge
