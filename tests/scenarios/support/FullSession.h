#pragma once

#include "ScenarioRunner.h"
#include "support/TempDir.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace plunge::test {

// How a session's ads behave and the script that plays it (scripts/full_session*.txt).
struct Environment {
    std::string name;
    std::string ads;  // PLUNGE_ADS; empty: ads load and show
    std::string script;
    bool rewardedSkip = false;  // Skip gets its rewarded ad and so moves on a stage
};

void PrintTo(const Environment& environment, std::ostream* out);

extern const Environment kNormalAds;
extern const Environment kFailingLoads;
extern const Environment kFailingDisplays;

// One played session and the store read back after it.
struct PlayedSession {
    std::unique_ptr<TempDir> dir;
    ScenarioOutcome outcome;
    std::map<std::string, std::string> prefs;
};

// Plays `environment`'s session the first time it is asked for, on fresh data with an
// interstitial interval of 8 s; later calls hand back the same session.
const PlayedSession& Session(const Environment& environment);

enum class Ending { LobbyOnly, Clear, RollIntoWater, RetryInAir, Crash };

// One lobby entry and how its attempt ends.
struct Attempt {
    int stage = 0;
    Ending ending = Ending::LobbyOnly;
};

// What the scripts play, one entry per lobby entry.
std::vector<Attempt> AttemptsOf(const Environment& environment);

}  // namespace plunge::test
