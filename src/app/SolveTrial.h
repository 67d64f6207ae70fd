#pragma once

#include "app/FrameObserver.h"
#include "app/GameAssets.h"

#include <compare>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plunge {

// Finger timings of one attempt, in frames of 1/60 s.
struct SolveTimings {
    int crouch = 0;     // finger down to up in the lobby: the bend
    int rollStart = 0;  // from the jump to the finger going down in the air
    int roll = 0;       // finger down in the air to up: the dive pose comes at the up

    auto operator<=>(const SolveTimings&) const = default;
};

// What one attempt showed in its trace.
struct SolveOutcome {
    bool clear = false;
    std::string subState;  // the last sub-state the attempt reached
    std::optional<double> power;
    std::optional<double> flight;  // launch to entry, seconds
    int flips = 0;
    std::optional<int> accuracy;  // from the entry
    std::optional<int> center;
    std::string pose;   // the pose at the entry
    std::string crash;  // "part with thing" when something was hit first
    std::string missions;  // "Flip 1/1 Center 2/4" as judged
    std::vector<std::string> missed;  // the missions judged not met: "Center 2/4"

    // One line for reports: why an attempt failed or how it cleared.
    std::string Describe() const;
};

// Plays one attempt on a stage through the script path of `plunge --headless --script`: a
// fresh World and a fresh temporary data directory each time, with the trace read back.
class SolveTrial {
public:
    SolveTrial(std::filesystem::path assetsDir, int key);

    // `observer`, when given, watches the attempt's run.
    SolveOutcome Run(const SolveTimings& timings, FrameObserver* observer = nullptr);

    // The script of an attempt: open the stage, crouch, jump, roll, take the dive pose, and
    // wait for the clear.
    static std::string ScriptText(int key, const SolveTimings& timings);

private:
    // Script time after which an attempt with this crouch is over for certain.
    double MaxTime(const SolveTimings& timings) const;

    std::filesystem::path _assetsDir;
    int _key;
    // The frame the stage's lobby opens, seen on the first trial; the run bounds follow it.
    std::optional<long long> _lobbyFrame;
};

}  // namespace plunge
