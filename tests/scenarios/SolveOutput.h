#pragma once

#include <string>
#include <vector>

namespace plunge::test {

// One stage's block of `plunge solve` output.
struct SolvedStage {
    int key = -1;
    std::string verdict;  // what follows "stage KEY: "
    std::string block;    // the whole block, for failure messages
    int crouchFrames = 0;
    int diveFrames = 0;
    std::string script;
};

std::vector<SolvedStage> ParseSolveOutput(const std::string& out);

}  // namespace plunge::test
