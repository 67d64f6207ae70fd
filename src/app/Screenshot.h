#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plunge {

// `--screenshot-at SECONDS FILE.png`: the frame shown at `seconds` of run clock (the clock of
// --max-time and of a script's `at`), written to `file`.
struct Screenshot {
    double seconds = 0.0;
    std::filesystem::path file;

    // The first frame (counted from 1, 1/60 s each) whose run clock reaches `seconds`.
    long long Frame() const;

    // The shots of every --screenshot-at, two words each, checked against the run's --max-time:
    // a time from 0 to `maxTime`, each file named once. Throws StartError naming the flag and value.
    static std::vector<Screenshot> ParseAll(const std::vector<std::string>& words, double maxTime);
};

}  // namespace plunge
