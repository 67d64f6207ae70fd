#pragma once

#include "support/PlungeProcess.h"
#include "engine/trace/Trace.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace plunge::test {

// One headless run of the game: what the process printed, its summary line and its trace.
struct ScenarioOutcome {
    PlungeRun process;
    nlohmann::json summary;
    std::vector<TraceEvent> trace;
};

// Plays scripts from tests/scenarios/scripts on the real binary and the shipped assets, with the
// data kept in `workDir`/data, so a second Play on the same runner is a restart of the game.
class ScenarioRunner {
public:
    explicit ScenarioRunner(std::filesystem::path workDir);

    // `plunge prefs set KEY VALUE` on this runner's data, before a run.
    void SetPref(const std::string& key, const std::string& value) const;
    // The stored value as `plunge prefs get` prints it, without the line end.
    std::string GetPref(const std::string& key) const;
    // Every stored key with its value, as `plunge prefs list` prints them.
    std::map<std::string, std::string> Prefs() const;
    ScenarioOutcome Play(const std::string& scriptName, const std::vector<std::string>& environment = {}) const;

    static std::filesystem::path ScriptPath(const std::string& scriptName);

private:
    PlungeRun Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) const;

    std::filesystem::path _workDir;
    std::filesystem::path _dataDir;
};

}  // namespace plunge::test
