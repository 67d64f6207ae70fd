/*
 * Starts the game process for tests, with every run pointed at one data directory, so preferences
 * set before a Play are there for it and can be read back after it. The preference methods and
 * Play build an argument list and go through Run. A failed preference command throws, while a
 * failed Play is handed back for the test to inspect.
 */
#include "ScenarioRunner.h"

#include "app/TraceReader.h"

#include <sstream>
#include <stdexcept>

namespace plunge::test {

// The parameter is moved away first, so _dataDir is built from the member; this relies on _workDir
// being declared before _dataDir.
ScenarioRunner::ScenarioRunner(std::filesystem::path workDir)
    : _workDir(std::move(workDir)), _dataDir(_workDir / "data") {}

std::filesystem::path ScenarioRunner::ScriptPath(const std::string& scriptName) {
    return std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "tests" / "scenarios" / "scripts" / (scriptName + ".txt");
}

PlungeRun ScenarioRunner::Run(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment) const {
    std::vector<std::string> all = {"--data-dir", _dataDir.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunPlungeProcess(all, _workDir, environment);
}

void ScenarioRunner::SetPref(const std::string& key, const std::string& value) const {
    const PlungeRun run = Run({"prefs", "set", key, value}, {});
    if (run.exit != 0) throw std::runtime_error("prefs set " + key + " failed: " + run.err);
}

std::string ScenarioRunner::GetPref(const std::string& key) const {
    PlungeRun run = Run({"prefs", "get", key}, {});
    if (run.exit != 0) throw std::runtime_error("prefs get " + key + " failed: " + run.err);
    while (!run.out.empty() && run.out.back() == '\n') run.out.pop_back();
    return run.out;
}

std::map<std::string, std::string> ScenarioRunner::Prefs() const {
    const PlungeRun run = Run({"prefs", "list"}, {});
    if (run.exit != 0) throw std::runtime_error("prefs list failed: " + run.err);
    // One row per key: KEY, TYPE and VALUE separated by tabs.
    std::map<std::string, std::string> prefs;
    std::istringstream rows(run.out);
    for (std::string row; std::getline(rows, row);) {
        const auto key = row.find('\t');
        // Without a first tab, key + 1 wraps to 0 and this search finds nothing either, so the
        // check below skips both kinds of short row.
        const auto value = row.find('\t', key + 1);
        if (value == std::string::npos) continue;
        prefs[row.substr(0, key)] = row.substr(value + 1);
    }
    return prefs;
}

ScenarioOutcome ScenarioRunner::Play(const std::string& scriptName, const std::vector<std::string>& environment) const {
    const auto tracePath = _workDir / (scriptName + ".jsonl");
    ScenarioOutcome outcome;
    outcome.process = Run({"--headless", "--script", ScriptPath(scriptName).string(), "--trace", tracePath.string()},
                          environment);
    // Exits 0 and 1 go on to the summary and trace; any other code returns with the summary null
    // and the trace empty, so check process.exit first.
    if (outcome.process.exit != 0 && outcome.process.exit != 1) return outcome;
    outcome.summary = nlohmann::json::parse(outcome.process.LastLine());
    outcome.trace = TraceReader::ReadFile(tracePath);
    return outcome;
}

}  // namespace plunge::test
