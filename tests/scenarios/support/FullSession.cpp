#include "FullSession.h"

namespace plunge::test {

void PrintTo(const Environment& environment, std::ostream* out) { *out << environment.name; }

const Environment kNormalAds{"NormalAds", "", "full_session", true};
const Environment kFailingLoads{"FailingLoads", "fail-load", "full_session_no_ads", false};
const Environment kFailingDisplays{"FailingDisplays", "fail-display", "full_session_no_ads", false};

const PlayedSession& Session(const Environment& environment) {
    static std::map<std::string, PlayedSession> sessions;
    const auto found = sessions.find(environment.name);
    if (found != sessions.end()) return found->second;
    PlayedSession played;
    played.dir = std::make_unique<TempDir>();
    const ScenarioRunner runner(played.dir->Path());
    // The first Next (about 11.7 s in, past the flip guide) comes before the interval has run out, the second after it.
    runner.SetPref("interstitialInterval", "14");
    std::vector<std::string> variables;
    if (!environment.ads.empty()) variables.push_back("PLUNGE_ADS=" + environment.ads);
    played.outcome = runner.Play(environment.script, variables);
    played.prefs = runner.Prefs();
    return sessions.emplace(environment.name, std::move(played)).first->second;
}

// Stage 0's lobby is left through the designer control; stages 1 and 2 are cleared; stage 3 is
// rolled into the water (Retry), retried in the air and rolled into the water again (Skip); a low
// release then crashes on the stage after the skip, or on stage 3 again when no ad rewarded it.
std::vector<Attempt> AttemptsOf(const Environment& environment) {
    return {{0, Ending::LobbyOnly},     {1, Ending::Clear},      {2, Ending::Clear},
            {3, Ending::RollIntoWater}, {3, Ending::RetryInAir}, {3, Ending::RollIntoWater},
            {environment.rewardedSkip ? 4 : 3, Ending::Crash}};
}

}  // namespace plunge::test
