#include "FullSession.h"
#include "SessionTrace.h"
#include "TraceQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

// Several stages played through success, failure, retry and skip, once per way the ads behave;
// each test reads one concern of the same played session.
namespace plunge {
namespace {

using test::Attempt;
using test::AttemptsOf;
using test::Ending;
using test::Environment;
using test::kFailingDisplays;
using test::kFailingLoads;
using test::kNormalAds;
using test::PlayedSession;
using test::ScenarioOutcome;
using test::Session;
using test::SessionTrace;
using Lines = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

void Append(Lines& lines, const Lines& more) { lines.insert(lines.end(), more.begin(), more.end()); }

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Sound(const std::string& clip, double volume, double pitch) {
    return "sound " + clip + " " + Number(volume) + " " + Number(pitch);
}

const std::set<std::string> kStreamKinds = {"game_state", "sub_state", "player_state", "stage", "mission",
                                            "flip",       "launch",    "entry",        "crash", "camera"};

Lines ExpectedStreams(const Attempt& attempt) {
    Lines lines = {"game_state Lobby", "sub_state None", "stage " + std::to_string(attempt.stage), "player_state Idle",
                   "camera lobby"};
    if (attempt.ending == Ending::LobbyOnly) return lines;
    // The launch framing comes at the jump, the flight framing 0.1 s later, before the body
    // leaves the launch volume.
    Append(lines, {"game_state InGame", "sub_state InGame_Play", "player_state Crouch", "player_state Jump",
                   "camera launch", "camera flight", "launch", "player_state Dive"});
    switch (attempt.ending) {
        case Ending::Clear:
            // The roll is let go before its flip is round: the dive pose's slower spin finishes it.
            Append(lines, {"player_state Roll", "player_state Dive", "flip 1", "entry Dive", "player_state Success",
                           "mission 0 clear", "sub_state InGame_Success", "camera end"});
            break;
        case Ending::RollIntoWater:
            // The fail reaches the diver before the water writes the entry scores.
            Append(lines, {"player_state Roll", "flip 1", "flip 2", "flip 3", "sub_state InGame_Fail", "player_state Fail",
                           "entry Roll", "camera end"});
            break;
        case Ending::RetryInAir:
            Append(lines, {"sub_state InGame_Retry", "player_state Fail", "camera end"});
            break;
        case Ending::Crash:
            Append(lines, {"crash", "sub_state InGame_Fail", "player_state Fail", "camera end"});
            break;
        case Ending::LobbyOnly:
            break;
    }
    return lines;
}

const std::set<std::string> kFeedbackKinds = {"sound", "haptic", "game_state", "sub_state",
                                              "player_state", "flip", "entry", "crash"};

// Sounds and haptics among the moments that cause them. `enterPitch`: 2 plus a tenth of the
// entry's accuracy.
Lines ExpectedFeedback(const Attempt& attempt, double enterPitch) {
    Lines lines = {"game_state Lobby", "haptic selection", "sub_state None", "player_state Idle"};
    if (attempt.ending == Ending::LobbyOnly) return lines;
    Append(lines, {"game_state InGame", "haptic selection", "sub_state InGame_Play", Sound("crouch", 0.8, 0.55),
                   "player_state Crouch"});
    // A tick every 0.12 s while crouching: 0.6 s gives 5, the 0.05 s low release 1.
    const int ticks = attempt.ending == Ending::Crash ? 1 : 5;
    for (int tick = 0; tick < ticks; ++tick) lines.push_back("haptic selection");
    Append(lines, {"haptic heavy", Sound("jump", 0.6, 1.3), "player_state Jump", "player_state Dive"});
    const Lines flip = {Sound("flip", 1, 1), "haptic light"};
    switch (attempt.ending) {
        case Ending::Clear:
            Append(lines, {"player_state Roll", "player_state Dive", "flip 1"});
            Append(lines, flip);
            Append(lines, {"haptic medium", "entry Dive", Sound("enter", 0.8, enterPitch),
                           "player_state Success", "sub_state InGame_Success", "haptic success"});
            break;
        case Ending::RollIntoWater:
            Append(lines, {"player_state Roll", "flip 1"});
            Append(lines, flip);
            for (const char* more : {"flip 2", "flip 3"}) {
                lines.push_back(more);
                Append(lines, flip);
            }
            // Entered rolling: scored 0, so the entry sound keeps its base pitch of 2.
            Append(lines, {"haptic medium", "sub_state InGame_Fail", "haptic light", "player_state Fail", "entry Roll",
                           Sound("enter", 0.8, 2)});
            break;
        case Ending::RetryInAir:
            Append(lines, {"sub_state InGame_Retry", "haptic light", "player_state Fail"});
            break;
        case Ending::Crash:
            Append(lines,
                   {"crash", "sub_state InGame_Fail", "haptic light", "player_state Fail", Sound("crash", 0.3, 1)});
            break;
        case Ending::LobbyOnly:
            break;
    }
    return lines;
}

// A stored key and the game's action just after (or just before) which it is written; prefs,
// ui and text in between do not count.
struct StoredAt {
    std::string pref;
    int side;
    std::string action;
};
constexpr int kJustAfter = -1;
constexpr int kJustBefore = +1;

Lines Rendered(const std::vector<StoredAt>& rows) {
    Lines lines;
    for (const StoredAt& row : rows) {
        lines.push_back(row.pref + (row.side == kJustAfter ? " after " : " before ") + row.action);
    }
    return lines;
}

// A best dive's key: its value is a replay, checked in the best dives' own tests.
bool IsBestDive(const std::string& key) { return key.starts_with("bestDive."); }

// The trace's pref writes but the best dives, the n-th rendered like the n-th row: from the side
// that row names.
Lines StoredAtLines(const SessionTrace& trace, const std::vector<StoredAt>& rows) {
    Lines lines;
    for (std::size_t i = 0; i < trace.All().size(); ++i) {
        const TraceEvent& write = *trace.All()[i];
        const TraceValue& key = write.fields["key"];
        if (write.kind != "pref" || (key.IsText() && IsBestDive(key.Text()))) continue;
        const int side = lines.size() < rows.size() ? rows[lines.size()].side : kJustAfter;
        const TraceEvent* neighbour = trace.NeighbourAction(i, side);
        lines.push_back(SessionTrace::Line(write) + (side == kJustAfter ? " after " : " before ") +
                        (neighbour ? SessionTrace::Line(*neighbour) : "nothing"));
    }
    return lines;
}

// Session() keeps each environment's play for every later test of the binary. CTest runs each test
// in a process of its own, so a test plays only the environment it reads.
class FullSessionTest : public ::testing::TestWithParam<Environment> {
protected:
    void SetUp() override {
        ASSERT_EQ(Played().outcome.process.exit, 0) << Played().outcome.process.err << Played().outcome.process.out;
        ASSERT_EQ(trace.Attempts().size(), AttemptsOf(GetParam()).size());
    }

    const PlayedSession& Played() const { return Session(GetParam()); }

    const SessionTrace trace{Played().outcome.trace};
};

TEST_P(FullSessionTest, EveryStreamPushComesInOrderInEachAttempt) {
    const std::vector<Attempt> attempts = AttemptsOf(GetParam());
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        const SessionTrace::Events& events = trace.Attempts()[i];
        EXPECT_EQ(SessionTrace::Lines(events, kStreamKinds), ExpectedStreams(attempts[i])) << "attempt " << i;
        int flips = 0;
        for (const TraceEvent* event : events) {
            if (event->kind == "flip") ++flips;
            if (event->kind == "stage") {
                EXPECT_LT(event->fields["gravity"].Number(), 0.0);
                EXPECT_LE(event->fields["min"].Number(), event->fields["perfect"].Number());
                EXPECT_LE(event->fields["perfect"].Number(), event->fields["max"].Number());
            }
            if (event->kind == "mission") {
                // Stages 1 and 2 ask for flips: the score is the attempt's count.
                EXPECT_EQ(event->fields["type"].Text(), "Flip");
                EXPECT_EQ(event->fields["score"].Integer(), flips);
                EXPECT_EQ(event->fields["clear"].Bool(), flips >= event->fields["target"].Integer());
            }
        }
        // The camera's framings follow the diver's state 0.1 s later.
        for (const auto& [state, framing] : {std::pair{"player_state Jump", "camera flight"},
                                             std::pair{"player_state Fail", "camera end"},
                                             std::pair{"player_state Success", "camera end"}}) {
            const TraceEvent* cause = SessionTrace::First(events, state);
            if (cause == nullptr) continue;
            const TraceEvent* effect = SessionTrace::First(events, framing);
            ASSERT_NE(effect, nullptr) << "attempt " << i << ": " << framing;
            EXPECT_NEAR(effect->t - cause->t, 0.1, kFrame / 2) << "attempt " << i << ": " << framing;
        }
    }
    EXPECT_EQ(SessionTrace::Lines(trace.StartUp(), kStreamKinds), Lines{"game_state GameLoading"});
}

TEST_P(FullSessionTest, StoresEachKeyWhenItsMomentComes) {
    const std::string rv = "analytics RV Group=default RvCount=1 Stage=3";
    const std::string is = "analytics IS Group=default IsCount=1 Stage=3";
    std::vector<StoredAt> expected = {
        // The hub's switches write back what they loaded at start.
        {"pref disabledHaptic false", kJustAfter, "attribution install"},
        {"pref disabledSound false", kJustAfter, "attribution install"},
        // The group key is read, and so stored, for the first analytics event.
        {"pref userKey default", kJustBefore, "analytics Access Group=default"},
        // The designer control stores its stage, then opens that lobby.
        {"pref currentStage 1", kJustBefore, "game_state Lobby"},
        {"pref currentStage 2", kJustAfter, "haptic success"},
        {"pref currentStage 3", kJustAfter, "haptic success"},
    };
    if (GetParam().rewardedSkip) {
        // A counter's first read stores 0; the close of the ad then stores it plus 1.
        expected.insert(expected.end(), {{"pref isShowCount 0", kJustBefore, is},
                                         {"pref isShowCount 1", kJustBefore, is},
                                         {"pref rvShowCount 0", kJustBefore, rv},
                                         {"pref rvShowCount 1", kJustBefore, rv},
                                         {"pref currentStage 4", kJustAfter, rv}});
    }
    EXPECT_EQ(StoredAtLines(trace, expected), Rendered(expected));
    std::map<std::string, std::string> stored = {{"currentStage", GetParam().rewardedSkip ? "4" : "3"},
                                                 {"disabledHaptic", "false"},
                                                 {"disabledSound", "false"},
                                                 {"interstitialInterval", "14"},
                                                 {"userKey", "default"}};
    if (GetParam().rewardedSkip) {
        stored["isShowCount"] = "1";
        stored["rvShowCount"] = "1";
    }
    std::map<std::string, std::string> prefs = Played().prefs;
    // The two clears keep their dives; the fails keep none.
    EXPECT_TRUE(prefs.contains("bestDive.1"));
    EXPECT_TRUE(prefs.contains("bestDive.2"));
    std::erase_if(prefs, [](const auto& entry) { return IsBestDive(entry.first); });
    EXPECT_EQ(prefs, stored);
}

TEST_P(FullSessionTest, LogsEachAnalyticsEventWithItsParameters) {
    const auto gameTry = [](int stage) {
        return "analytics GameTry Group=default Stage=" + std::to_string(stage) + " after sub_state InGame_Play";
    };
    const auto clearStage = [](int stage) {
        return "analytics ClearStage Group=default Stage=" + std::to_string(stage) + " after sub_state InGame_Success";
    };
    Lines expected = {"analytics Access Group=default after analytics_activate", gameTry(1), clearStage(1),
                      gameTry(2), clearStage(2)};
    // The interstitial closes over the lobby of stage 3: it asks for the next one, then logs.
    if (GetParam().rewardedSkip) {
        expected.push_back("analytics IS Group=default IsCount=1 Stage=3 after ad load interstitial");
    }
    Append(expected, {gameTry(3), gameTry(3), gameTry(3)});
    if (GetParam().rewardedSkip) {
        expected.push_back("analytics RV Group=default RvCount=1 Stage=3 after ad load rewarded");
    }
    expected.push_back(gameTry(AttemptsOf(GetParam()).back().stage));
    EXPECT_EQ(trace.WithNeighbours("analytics", -1), expected);
    EXPECT_EQ(test::TraceQuery(Played().outcome.trace).Count("analytics_activate"), 1);
}

TEST_P(FullSessionTest, PlaysEachSoundAndHapticAtItsMoment) {
    const std::vector<Attempt> attempts = AttemptsOf(GetParam());
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        const SessionTrace::Events& events = trace.Attempts()[i];
        const TraceEvent* entry = SessionTrace::First(events, "entry Dive");
        const double enterPitch = entry ? 2.0 + static_cast<double>(entry->fields["accuracy"].Integer()) / 10.0 : 2.0;
        EXPECT_EQ(SessionTrace::Lines(events, kFeedbackKinds), ExpectedFeedback(attempts[i], enterPitch))
            << "attempt " << i;
        // The crouch ticks come 0.12 s apart from the crouch on, on the first frame past each.
        const auto crouch = std::find_if(events.begin(), events.end(), [](const TraceEvent* event) {
            return SessionTrace::Line(*event) == "player_state Crouch";
        });
        if (crouch == events.end()) continue;
        int tick = 0;
        for (auto event = crouch; event != events.end(); ++event) {
            const std::string line = SessionTrace::Line(**event);
            if (line == "player_state Jump") break;
            if (line != "haptic selection") continue;
            const double late = (*event)->t - (*crouch)->t - 0.12 * tick;
            EXPECT_GE(late, -1e-6) << "attempt " << i << " tick " << tick;
            EXPECT_LT(late, kFrame) << "attempt " << i << " tick " << tick;
            ++tick;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, FullSessionTest, ::testing::Values(kNormalAds, kFailingLoads, kFailingDisplays),
                         [](const ::testing::TestParamInfo<Environment>& info) { return info.param.name; });

const std::set<std::string> kAdKinds = {"ad"};

// The ad lines of each attempt, with the overlays of the ad layer.
std::vector<Lines> AdLinesByAttempt(const SessionTrace& trace) {
    std::vector<Lines> byAttempt;
    for (const SessionTrace::Events& events : trace.Attempts()) {
        Lines lines;
        for (const TraceEvent* event : events) {
            const bool overlay = event->kind == "ui" && event->fields["element"].Text().starts_with("ad.");
            if (event->kind == "ad" || overlay) lines.push_back(SessionTrace::Line(*event));
        }
        byAttempt.push_back(std::move(lines));
    }
    return byAttempt;
}

class FullSessionAdsTest : public ::testing::Test {
protected:
    static const ScenarioOutcome& Outcome(const Environment& environment) { return Session(environment).outcome; }
};

TEST_F(FullSessionAdsTest, NormalAdsLoadShowAndReloadAroundTheAttempts) {
    const ScenarioOutcome& outcome = Outcome(kNormalAds);
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const SessionTrace trace(outcome.trace);
    EXPECT_EQ(SessionTrace::Lines(trace.StartUp(), kAdKinds), (Lines{"ad set_key", "ad init", "ad initialized"}));
    const std::vector<Lines> expected = {
        // Stage 0's lobby asks for an interstitial, stage 1's for a rewarded ad too.
        {"ad load interstitial"},
        {"ad load rewarded", "ad loaded interstitial", "ad loaded rewarded"},
        // Stage 2's lobby shows the banner; its Next is past the interval and shows an interstitial.
        {"ad banner_create banner", "ad banner_show banner", "ui ad.banner shown", "ad show interstitial",
         "ui ad.interstitial shown", "ui ad.close shown"},
        // Closed over stage 3's lobby, the interstitial is loaded again at once.
        {"ad displayed interstitial", "ui ad.interstitial hidden", "ui ad.close hidden", "ad hidden interstitial",
         "ad load interstitial", "ad loaded interstitial"},
        // Retry less than 14 s after that close shows nothing; the retry in the air asks for nothing.
        {},
        // Skip shows the rewarded ad; its close reloads it, then skips to stage 4.
        {"ad show rewarded", "ui ad.rewarded shown", "ui ad.close shown", "ad displayed rewarded",
         "ad reward rewarded", "ui ad.rewarded hidden", "ui ad.close hidden", "ad hidden rewarded",
         "ad load rewarded"},
        {"ad loaded rewarded"},
    };
    EXPECT_EQ(AdLinesByAttempt(trace), expected);
    // Next asks for the interstitial before it pushes the lobby.
    const auto& stage3 = trace.Attempts()[3];
    const TraceEvent* show = SessionTrace::First(trace.Attempts()[2], "ad show interstitial");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->frame, stage3.front()->frame);
}

TEST_F(FullSessionAdsTest, FailedLoadsAreAskedAgainThreeSecondsLaterAndNothingShows) {
    const ScenarioOutcome& outcome = Outcome(kFailingLoads);
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const SessionTrace trace(outcome.trace);
    for (const std::string unit : {"interstitial", "rewarded"}) {
        std::vector<const TraceEvent*> events;
        for (const TraceEvent* event : trace.All()) {
            const std::string line = SessionTrace::Line(*event);
            if (line == "ad load " + unit || line == "ad load_failed " + unit) events.push_back(event);
        }
        // Over 30 s of a load that keeps failing: load, failure, 3 s, load again, ...
        ASSERT_GE(events.size(), 10u) << unit;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i]->fields["action"].Text(), i % 2 == 0 ? "load" : "load_failed") << unit << " " << i;
            if (i % 2 == 0 && i > 0) {
                EXPECT_NEAR(events[i]->t - events[i - 1]->t, 3.0, kFrame / 2) << unit << " " << i;
            }
        }
    }
    // Stage 1's lobby asks for the first rewarded load, stage 0's for the first interstitial.
    EXPECT_EQ(SessionTrace::Lines(trace.Attempts()[0], kAdKinds), Lines{"ad load interstitial"});
    EXPECT_EQ(SessionTrace::Lines(trace.Attempts()[1], kAdKinds).front(), "ad load rewarded");
    const test::TraceQuery query(outcome.trace);
    for (const char* action : {"show", "displayed", "display_failed", "hidden", "reward"}) {
        EXPECT_EQ(query.Count("ad", action), 0) << action;
    }
    // The banner needs no load: it still comes with stage 2's lobby.
    const TraceEvent* banner = SessionTrace::First(trace.Attempts()[2], "ad banner_show banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frame, trace.Attempts()[2].front()->frame);
    EXPECT_EQ(query.Count("ad", "banner_create"), 1);
    EXPECT_EQ(query.Count("ad", "banner_show"), 1);
    EXPECT_EQ(query.Count("ui", "ad.banner"), 1);
    EXPECT_EQ(query.Count("ui", "ad.close"), 0);
}

TEST_F(FullSessionAdsTest, FailedDisplaysLoadAgainAtOnceAndNeitherPaceNorSkip) {
    const ScenarioOutcome& outcome = Outcome(kFailingDisplays);
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const SessionTrace trace(outcome.trace);
    const std::vector<Lines> expected = {
        {"ad load interstitial"},
        {"ad load rewarded", "ad loaded interstitial", "ad loaded rewarded"},
        // No ad ever closes, so the interval never starts again: every Next and Retry from
        // stage 2 on asks, and each failed display loads the next ad at once.
        {"ad banner_create banner", "ad banner_show banner", "ui ad.banner shown", "ad show interstitial"},
        {"ad display_failed interstitial", "ad load interstitial", "ad loaded interstitial", "ad show interstitial"},
        {"ad display_failed interstitial", "ad load interstitial", "ad loaded interstitial"},
        // Skip's rewarded ad fails to display: reloaded at once, no skip; then Retry asks again.
        {"ad show rewarded", "ad display_failed rewarded", "ad load rewarded", "ad loaded rewarded",
         "ad show interstitial"},
        {"ad display_failed interstitial", "ad load interstitial", "ad loaded interstitial"},
    };
    EXPECT_EQ(AdLinesByAttempt(trace), expected);
    // A failed display is answered by a load in the same frame.
    const auto& all = trace.All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i]->kind != "ad" || all[i]->fields["action"] != TraceValue("display_failed")) continue;
        const TraceEvent* next = trace.NeighbourAction(i, +1);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(SessionTrace::Line(*next), "ad load " + all[i]->fields["unit"].Text());
        EXPECT_EQ(next->frame, all[i]->frame);
    }
}

}  // namespace
}  // namespace plunge
