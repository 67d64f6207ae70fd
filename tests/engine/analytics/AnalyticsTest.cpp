/*
 * Checks what analytics does with an event when it runs with default options: it must show up in
 * the world's trace and in a log file on disk. A fixture records every trace event, builds
 * analytics objects over one log file in a temporary directory, and reads that file back through a
 * separate reader. The tests then compare the two records, and also cover deferred initialization,
 * restarts and a damaged log file.
 */
#include "app/TraceJson.h"
#include "engine/world/World.h"
#include "engine/analytics/Analytics.h"
#include "engine/platform/curl/CurlTransport.h"
#include "engine/platform/sqlite/EventStore.h"
#include "engine/world/World.h"
#include "support/CorruptCopies.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <fstream>
#include <set>
#include <sstream>

namespace plunge {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before any Make call, so whatever is traced while a store or analytics object
        // is being built is recorded too.
        world.GetTrace().AddListener([this](const TraceEvent& e) { trace.push_back(e); });
    }

    // Calling this again acts as a restart on the same log file, because the path never changes.
    // Earlier objects stay alive in the fixture, so the returned reference holds until the test
    // ends.
    Analytics& Make(std::ostream* err = nullptr) {
        stores.push_back(std::make_unique<EventStore>(dir.Path() / EventLog::kFileName, world.GetTrace(), err));
        made.push_back(
            std::make_unique<Analytics>(world.GetTime(), world.GetTrace(), *stores.back(), transport, Analytics::Options{}));
        world.AddSystem(*made.back());
        return *made.back();
    }

    std::vector<AnalyticsEvent> Logged() { return EventLog::OpenForReading(dir.Path() / EventLog::kFileName)->Since(0); }

    // Members are destroyed in reverse order: the world goes first, then the analytics objects,
    // then the stores and transport they refer to. The trace vector goes last because the listener
    // writes into it.
    std::vector<TraceEvent> trace;
    test::TempDir dir;
    CurlTransport transport;
    std::vector<std::unique_ptr<EventStore>> stores;
    std::vector<std::unique_ptr<Analytics>> made;  // outlive the world, which holds them
    World world;
};

TEST_F(AnalyticsTest, EventsGoToTheTraceAndTheLocalLogInOrder) {
    Analytics& analytics = Make();
    // Thirty frames make 0.5 s of game time, the timestamp checked below.
    world.Step(30);
    analytics.LogEvent("GameTry", {{"Group", "default"}, {"Stage", "3"}});
    analytics.LogEvent("CP", {{"CpGame", "zeta"}});

    std::vector<std::string> traced;
    for (const TraceEvent& e : trace) {
        if (e.kind == "analytics") traced.push_back(TraceJson::ToJson(e.fields).dump());
    }
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0], R"({"event":"GameTry","params":[["Group","default"],["Stage","3"]]})");
    EXPECT_EQ(traced[1], R"({"event":"CP","params":[["CpGame","zeta"]]})");

    const std::vector<AnalyticsEvent> logged = Logged();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].name, "GameTry");
    EXPECT_EQ(logged[0].params, (AnalyticsParams{{"Group", "default"}, {"Stage", "3"}}));
    EXPECT_NEAR(logged[0].time, 0.5, 1e-6);
    EXPECT_EQ(logged[0].session, analytics.SessionId());
    EXPECT_FALSE(logged[0].sent);
    EXPECT_NE(logged[0].id, logged[1].id);
}

TEST_F(AnalyticsTest, LocalModeIsSaidOnceAndTheSessionNeverReachesTheTrace) {
    Analytics& analytics = Make();
    analytics.LogEvent("Access", {{"Group", "default"}});
    int said = 0;
    for (const TraceEvent& e : trace) {
        // The comparison adds 1 for each log entry, so a second notice would make the total 2.
        said += e.kind == "log";
        EXPECT_EQ(TraceJson::ToJson(e.fields).dump().find(analytics.SessionId()), std::string::npos);
    }
    EXPECT_EQ(said, 1);
}

TEST_F(AnalyticsTest, InitializeCompletesOnTheNextFrame) {
    Analytics& analytics = Make();
    int completions = 0;
    analytics.Initialize([&] { ++completions; });
    EXPECT_FALSE(analytics.IsInitialized());
    EXPECT_EQ(completions, 0);

    world.Step();
    EXPECT_TRUE(analytics.IsInitialized());
    EXPECT_EQ(completions, 1);
    // Extra frames would expose a callback that runs again on later steps.
    world.Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnalyticsTest, ActivationIsTraced) {
    Make().OnAppActivate();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().kind, "analytics_activate");
}

TEST_F(AnalyticsTest, IdsStayUniqueAcrossRestarts) {
    // Three runs of two events each must leave six different event ids but only three sessions.
    for (int run = 0; run < 3; ++run) {
        Analytics& analytics = Make();
        analytics.LogEvent("Access", {});
        analytics.LogEvent("GameTry", {{"Stage", "1"}});
    }
    std::set<std::string> ids;
    std::set<std::string> sessions;
    for (const AnalyticsEvent& event : Logged()) {
        ids.insert(event.id);
        sessions.insert(event.session);
    }
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_EQ(sessions.size(), 3u);
}

TEST_F(AnalyticsTest, ADamagedLogIsMovedAsideReportedAndAFreshOneKeepsTheEvents) {
    const std::filesystem::path file = dir.Path() / EventLog::kFileName;
    {
        // The inner scope closes the stream, so the bytes are on disk before the store opens the
        // file.
        std::ofstream damaged(file);
        damaged << "not a database at all";
    }
    std::ostringstream err;
    Make(&err).LogEvent("GameTry", {{"Stage", "1"}});

    EXPECT_NE(err.str().find("is not an event log"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("events.sqlite.corrupt-"), std::string::npos) << err.str();
    const auto copies = test::CorruptCopies(dir.Path(), EventLog::kFileName);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(test::ReadWhole(copies[0]), "not a database at all");
    ASSERT_EQ(Logged().size(), 1u);
    EXPECT_EQ(Logged()[0].name, "GameTry");
}

}  // namespace
}  // namespace plunge
