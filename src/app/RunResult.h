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

    // {"frames":N,"time":SECONDS,"script_complete":BOOL,"exit":CODE}
    std::string SummaryLine() const;
};

}  // namespace plunge
