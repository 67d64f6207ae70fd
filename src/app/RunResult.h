#pragma once

#include <string>

namespace plunge {

// How a headless run ended; printed as the last line of standard output.
struct RunResult {
    static constexpr int kComplete = 0;
    static constexpr int kIncomplete = 1;
    static constexpr int kFailed = 2;

    long long frames = 0;
    double time = 0.0;  // unscaled game seconds since start
    bool scriptComplete = false;
    int exit = kIncomplete;
    std::string error;  // why a run failed (exit 2)

    // Where the game stood at the end, and how the session's attempts went.
    std::string gameState;
    std::string subState;
    int currentStage = 0;
    int attempts = 0;
    int successes = 0;
    int fails = 0;

    // {"frames":N,"time":SECONDS,"script_complete":BOOL,"exit":CODE,"game_state":NAME,
    //  "sub_state":NAME,"current_stage":N,"attempts":N,"successes":N,"fails":N}
    std::string SummaryLine() const;
};

}  // namespace plunge
