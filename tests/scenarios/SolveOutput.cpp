/*
 * Turns the text printed by `plunge solve` into one record per stage. A line starting with "stage
 * " opens a record, and the lines after it fill the newest record until the next such line.
 * Whatever comes before the first stage is dropped, so output without one gives an empty vector.
 */
#include "scenarios/SolveOutput.h"

#include <sstream>

namespace plunge::test {

namespace {

// "  crouch window: 12 frames (...)" -> 12; "  dive window: ≥ 91 frames (...)", a lower bound, -> 91
int Frames(const std::string& line, const std::string& label) {
    const std::string atLeast = "≥ ";
    std::string rest = line.substr(label.size());
    if (rest.rfind(atLeast, 0) == 0) rest = rest.substr(atLeast.size());
    // stoi stops at the first character that is not a digit, so " frames (...)" needs no trimming.
    return std::stoi(rest);
}

}  // namespace

std::vector<SolvedStage> ParseSolveOutput(const std::string& out) {
    std::vector<SolvedStage> stages;
    std::istringstream lines(out);
    std::string line;
    bool inScript = false;
    while (std::getline(lines, line)) {
        if (line.rfind("stage ", 0) == 0) {
            SolvedStage stage;
            const auto colon = line.find(": ");
            // In "stage 12: clear" the colon is at 8: two characters from 6 give key 12, and the
            // verdict starts at 10.
            stage.key = std::stoi(line.substr(6, colon - 6));
            stage.verdict = line.substr(colon + 2);
            stages.push_back(stage);
            inScript = false;
        }
        if (stages.empty()) continue;
        SolvedStage& stage = stages.back();
        if (line.empty()) inScript = false;
        if (inScript) stage.script += line + "\n";
        if (!line.empty()) stage.block += line + "\n";
        const std::string crouch = "  crouch window: ";
        const std::string dive = "  dive window: ";
        if (line.rfind(crouch, 0) == 0) stage.crouchFrames = Frames(line, crouch);
        if (line.rfind(dive, 0) == 0) stage.diveFrames = Frames(line, dive);
        // Tested last, so this header stays out of the script, which starts on the next line.
        if (line == "  script:") inScript = true;
    }
    return stages;
}

}  // namespace plunge::test
