/*
 * Exercises the upload of logged events to a real local HTTP server, from the first request to the
 * sent mark in the log file. A Session bundles a world, a transport, a store and analytics; frames
 * stepped on its world drive the upload, and its destruction triggers the last flush. EventServer
 * records each batch it receives and can refuse or delay answers. Tests compare what the server
 * got with what the log marks as sent. One test kills a copy of this program during an upload to
 * check that the batch is repeated with the same ids.
 */
#include "engine/analytics/Analytics.h"
#include "engine/platform/curl/CurlTransport.h"
#include "engine/platform/sqlite/EventLog.h"
#include "engine/platform/sqlite/EventStore.h"
#include "engine/world/World.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program; SpawnChild copies the list to build the child's
// environment.
extern char** environ;

namespace plunge {
namespace {

using namespace std::chrono_literals;

// Both variables are set only for the spawned child. Their presence is what turns a run of this
// program into the sender to be killed.
constexpr const char* kChildDirVariable = "PLUNGE_TEST_UPLOAD_CHILD_DIR";
constexpr const char* kChildUrlVariable = "PLUNGE_TEST_UPLOAD_CHILD_URL";
// With batches of two this makes two batches, so the kill during the first leaves events that were
// never sent at all.
constexpr int kChildEvents = 4;

// Short delays keep the retry tests quick, and a batch size of two splits even a handful of events
// into several requests.
AnalyticsUploader::Policy FastRetries() {
    AnalyticsUploader::Policy policy;
    policy.batchSize = 2;
    policy.firstRetryDelay = 10ms;
    policy.maxRetryDelay = 40ms;
    policy.maxWait = 100ms;
    policy.timeout = 1000ms;
    policy.exitBudget = 200ms;
    return policy;
}

// The game's own rules, with answers landing 0.1 s of game time after their request, so each
// batch the uploader starts has reached the server a few frames later.
AnalyticsUploader::Policy GameRules(const Time& time) {
    AnalyticsUploader::Policy policy;
    policy.timeout = 1000ms;
    policy.exitBudget = 200ms;
    // The clock lambda keeps a reference to the world's time, so the world has to outlive the
    // uploader that uses this policy. Batch size and longest wait stay at their defaults, which
    // the tests below pin at 50 events and 30 s.
    policy.pacing = {[&time] { return time.UnscaledSeconds(); }, HttpPacing::kHeadlessDelay};
    return policy;
}

// The receiving end: answers 500 to the first `failures` batches, then 2xx; keeps every batch.
class EventServer {
public:
    EventServer() {
        server.Routes().Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            const nlohmann::json body = nlohmann::json::parse(req.body);
            std::vector<std::string> ids;
            for (const auto& event : body["events"]) ids.push_back(event["id"].get<std::string>());
            bool hold = false;
            {
                // Covers only the bookkeeping. The long hold comes after the lock is released, so
                // a test can still count batches while an answer is pending.
                const std::lock_guard lock(mutex);
                batches.push_back(ids);
                bodies.push_back(body);
                hold = holdFirst && batches.size() == 1;
                // The current batch is already in the list, so with failures = 3 the batches
                // numbered 1 to 3 get 500 and the fourth gets 202.
                res.status = static_cast<int>(batches.size()) <= failures ? 500 : 202;
            }
            if (hold) {
                // Set after the batch is stored, so a test that sees the flag can rely on the
                // batch being there.
                firstArrived = true;
                server.Hold(3000ms);  // the sender is killed meanwhile
            }
        });
        server.Start();
    }

    // Before the first batch: holds its answer for seconds.
    void HoldFirst() {
        const std::lock_guard lock(mutex);
        holdFirst = true;
    }
    // Refused batches count as well, and an event sent several times counts once.
    std::set<std::string> DistinctIds() {
        const std::lock_guard lock(mutex);
        std::set<std::string> ids;
        for (const auto& batch : batches) ids.insert(batch.begin(), batch.end());
        return ids;
    }
    std::size_t BatchCount() {
        const std::lock_guard lock(mutex);
        return batches.size();
    }

    // Guards the two vectors below, which the server's threads append to while the test thread
    // reads.
    std::mutex mutex;
    std::vector<std::vector<std::string>> batches;
    std::vector<nlohmann::json> bodies;
    // Set by the test while the server's threads run.
    std::atomic<int> failures = 0;
    std::atomic<bool> holdFirst = false;
    std::atomic<bool> firstArrived = false;
    // Declared last so that it is destroyed first, while the mutex and vectors used by its handler
    // still exist.
    test::TestHttpServer server;
};

// Destruction runs from the bottom member up: analytics goes first, while the store, transport and
// world it refers to are still there for its final flush. Closing a Session's scope is therefore
// how the tests act out leaving the game.
struct Session {
    Session(const std::filesystem::path& dir, const std::string& url, bool gameRules = false)
        : events(dir / EventLog::kFileName, world.GetTrace(), nullptr),
          analytics(world.GetTime(), world.GetTrace(), events, transport,
                    {url, "", gameRules ? GameRules(world.GetTime()) : FastRetries()}) {
        world.AddSystem(analytics);
    }
    // Stage numbers start from 0 on each call, so events from two calls are told apart by id, not
    // by parameters.
    void Log(int count) {
        for (int i = 0; i < count; ++i) analytics.LogEvent("GameTry", {{"Stage", std::to_string(i)}});
    }
    // Frames up to `seconds` of game time.
    void StepTo(double seconds) {
        while (world.GetTime().UnscaledSeconds() + 1e-9 < seconds) world.Step();
    }
    World world;
    CurlTransport transport;
    EventStore events;
    Analytics analytics;
};

std::vector<AnalyticsEvent> Logged(const std::filesystem::path& dir) {
    return EventLog::OpenForReading(dir / EventLog::kFileName)->Since(0);
}

// An empty log also gives true, so the tests log something before they rely on this.
bool AllSent(const std::filesystem::path& dir) {
    for (const AnalyticsEvent& event : Logged(dir)) {
        if (!event.sent) return false;
    }
    return true;
}

TEST(AnalyticsUploadTest, RetriesUntilAcceptedAndSendsEachEventOnce) {
    test::TempDir dir;
    EventServer receiver;
    {
        const std::lock_guard lock(receiver.mutex);  // the server's threads read it
        receiver.failures = 3;
    }
    std::vector<std::string> logs;
    Session session(dir.Path(), receiver.server.Url("/events"));
    // Added after the Session is built, so the list holds only messages traced from here on.
    session.world.GetTrace().AddListener([&](const TraceEvent& e) {
        if (e.kind == "log") logs.push_back(e.fields["message"].Text());
    });
    for (int i = 0; i < 5; ++i) session.analytics.LogEvent("GameTry", {{"Group", "default"}, {"Stage", std::to_string(i)}});

    ASSERT_TRUE(test::PollUntil([&] { return AllSent(dir.Path()); }, [&] { session.world.Step(); }));
    // Ten more frames give an unwanted extra batch the chance to appear before the count is
    // checked.
    session.world.Step(10);

    // Three refused tries of the first batch, then three accepted batches of 2, 2 and 1.
    EXPECT_EQ(receiver.BatchCount(), 6u);
    EXPECT_EQ(receiver.DistinctIds().size(), 5u);
    std::vector<std::string> accepted;
    // Index 3 is the first accepted batch, since 0 to 2 were answered with 500. Comparing the
    // set's size with the list's shows that no accepted event came twice.
    for (std::size_t i = 3; i < receiver.batches.size(); ++i)
        accepted.insert(accepted.end(), receiver.batches[i].begin(), receiver.batches[i].end());
    EXPECT_EQ(std::set<std::string>(accepted.begin(), accepted.end()).size(), accepted.size());
    EXPECT_EQ(receiver.batches[0], receiver.batches[3]);  // a retry is recognisable by its ids

    const nlohmann::json& first = receiver.bodies[3]["events"][0];
    EXPECT_EQ(first["name"], "GameTry");
    EXPECT_EQ(first["params"].dump(), R"([["Group","default"],["Stage","0"]])");
    EXPECT_EQ(first["session"], session.analytics.SessionId());
    EXPECT_TRUE(first["time"].is_number());
    ASSERT_EQ(logs.size(), 3u);
    // The first wait is firstRetryDelay, and by the third failure it has reached maxRetryDelay.
    EXPECT_EQ(logs[0], "analytics: upload failed (server answered 500), retrying in 10 ms");
    EXPECT_EQ(logs[2], "analytics: upload failed (server answered 500), retrying in 40 ms");
}

TEST(AnalyticsUploadTest, AnUnreachableEndpointKeepsEventsForTheNextStart) {
    test::TempDir dir;
    {
        // Nothing is expected to listen on this port, so both the upload during the frames and the
        // flush at scope end fail.
        Session offline(dir.Path(), "http://127.0.0.1:1/events");
        offline.analytics.LogEvent("Access", {{"Group", "default"}});
        offline.world.Step(20);
    }
    EXPECT_FALSE(AllSent(dir.Path()));

    EventServer receiver;
    // Logs nothing itself, so the one id the server receives can only come from the file the first
    // Session left behind.
    Session online(dir.Path(), receiver.server.Url("/events"));
    ASSERT_TRUE(test::PollUntil([&] { return AllSent(dir.Path()); }, [&] { online.world.Step(); }));
    EXPECT_EQ(receiver.DistinctIds().size(), 1u);
}

TEST(AnalyticsUploadTest, ABatchGoesWhenFiftyWaitOrThirtySecondsAfterTheOldest) {
    test::TempDir dir;
    EventServer receiver;
    Session session(dir.Path(), receiver.server.Url("/events"), true);
    // One event short of a full batch, and 10 s is well under the 30 s limit, so neither rule
    // applies yet.
    session.Log(49);
    session.StepTo(10.0);
    EXPECT_EQ(receiver.BatchCount(), 0u);

    session.Log(1);
    // The 50th event starts the batch at about 10.0 s; the extra 0.2 s leaves room for the 0.1 s
    // answer delay.
    session.StepTo(10.2);
    ASSERT_EQ(receiver.BatchCount(), 1u);
    EXPECT_EQ(receiver.batches[0].size(), 50u);

    session.Log(3);  // the oldest now waits from about 10.2 s
    // At 40.1 s the oldest event has waited about 29.9 s, just under the limit. At 40.5 s it has
    // waited about 30.3 s, which covers the limit and the answer delay.
    session.StepTo(40.1);
    EXPECT_EQ(receiver.BatchCount(), 1u);
    session.StepTo(40.5);
    ASSERT_EQ(receiver.BatchCount(), 2u);
    EXPECT_EQ(receiver.batches[1].size(), 3u);
    EXPECT_TRUE(AllSent(dir.Path()));
    EXPECT_EQ(receiver.DistinctIds().size(), 53u);
}

TEST(AnalyticsUploadTest, PauseSendsWhatWaitsAndExitSendsTheRest) {
    test::TempDir dir;
    EventServer receiver;
    {
        Session session(dir.Path(), receiver.server.Url("/events"), true);
        session.Log(3);
        session.StepTo(1.0);
        EXPECT_EQ(receiver.BatchCount(), 0u);
        // With three events waiting for one second, neither the size nor the age rule is met, so
        // the batch that follows is due to the pause.
        session.world.Pause();
        session.world.Resume();
        session.StepTo(1.2);
        ASSERT_EQ(receiver.BatchCount(), 1u);
        EXPECT_EQ(receiver.batches[0].size(), 3u);

        // These two stay unsent for 0.3 s, which leaves the Session's destruction as the only
        // thing that can produce the second batch.
        session.Log(2);
        session.StepTo(1.5);
        EXPECT_EQ(receiver.BatchCount(), 1u);
    }
    ASSERT_EQ(receiver.BatchCount(), 2u);
    EXPECT_EQ(receiver.batches[1].size(), 2u);
    EXPECT_TRUE(AllSent(dir.Path()));
    EXPECT_EQ(receiver.DistinctIds().size(), 5u);
}

TEST(AnalyticsUploadTest, TheFlushAtExitGivesUpOnASlowServerAndKeepsTheEvents) {
    test::TempDir dir;
    EventServer receiver;
    receiver.HoldFirst();
    // Lives outside the Session's scope because the message checked below is traced while the
    // Session is being destroyed.
    std::vector<std::string> logs;
    {
        Session session(dir.Path(), receiver.server.Url("/events"), true);
        session.world.GetTrace().AddListener([&](const TraceEvent& e) {
            if (e.kind == "log") logs.push_back(e.fields["message"].Text());
        });
        session.Log(2);
        session.world.Pause();  // the batch goes now
        // The polling step is empty: the request has to reach the server without further frames.
        ASSERT_TRUE(test::PollUntil([&] { return receiver.firstArrived.load(); }, [] {}));
    }  // waits no longer than the exit budget
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back(), "analytics: unsent events stay in the log for the next start");
    // The server did receive the batch, but without an answer the events must stay in the log as
    // unsent.
    EXPECT_EQ(Logged(dir.Path()).size(), 2u);
    EXPECT_FALSE(AllSent(dir.Path()));
}

// The killed sender: logs its events, starts the upload and runs frames until it is killed.
class UploadChild : public ::testing::Environment {
public:
    void SetUp() override {
        const char* dir = std::getenv(kChildDirVariable);
        const char* url = std::getenv(kChildUrlVariable);
        // In an ordinary run the variables are unset and this environment does nothing.
        if (dir == nullptr || url == nullptr) return;
        Session session(dir, url);
        for (int i = 0; i < kChildEvents; ++i) session.analytics.LogEvent("ClearStage", {{"Stage", std::to_string(i)}});
        for (int frame = 0; frame < 10000; ++frame) {  // about 10 s, should nobody kill it
            session.world.Step();
            std::this_thread::sleep_for(1ms);
        }
        // Ends the process without running destructors, so no flush takes place. Exit status 3
        // also differs from death by signal, which the parent checks.
        std::_Exit(3);
    }
};
// Registered during static initialization, so SetUp runs ahead of the first test. GoogleTest takes
// ownership of the object.
const ::testing::Environment* const kUploadChild = ::testing::AddGlobalTestEnvironment(new UploadChild);

pid_t SpawnChild(const std::filesystem::path& dir, const std::string& url) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    variables.push_back(std::string(kChildDirVariable) + "=" + dir.string());
    variables.push_back(std::string(kChildUrlVariable) + "=" + url);
    std::vector<char*> envp;
    // Pointers are taken only once the list is complete, since adding another string could move
    // the earlier ones and leave these dangling.
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    // Any one test will do: the environment takes over before it runs.
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=AnalyticsUploadTest.ABatchResentAfterAKillKeepsItsIds";
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    return pid;
}

TEST(AnalyticsUploadTest, ABatchResentAfterAKillKeepsItsIds) {
    test::TempDir dir;
    EventServer receiver;
    receiver.HoldFirst();
    const pid_t child = SpawnChild(dir.Path(), receiver.server.Url("/events"));
    // Also protects the kill below: a pid of 0 would send the signal to the test's own process
    // group.
    ASSERT_GT(child, 0);
    // The result is kept and asserted only after the child has been killed and reaped, so a
    // failure here leaves no process behind.
    const bool arrived = test::PollUntil([&] { return receiver.firstArrived.load(); }, [] {});
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(arrived);
    // Proves the child was still running when killed and had not reached its own exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(Logged(dir.Path()).size(), static_cast<std::size_t>(kChildEvents));
    EXPECT_FALSE(AllSent(dir.Path()));

    Session restarted(dir.Path(), receiver.server.Url("/events"));
    ASSERT_TRUE(test::PollUntil([&] { return AllSent(dir.Path()); }, [&] { restarted.world.Step(); }));

    // Fetched before the lock below, because DistinctIds takes the same non-recursive mutex and
    // would deadlock under it.
    const std::set<std::string> distinct = receiver.DistinctIds();
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kChildEvents));
    const std::lock_guard lock(receiver.mutex);
    // One batch from the killed child plus two from the restart, as four events go out in twos.
    ASSERT_GE(receiver.batches.size(), 3u);
    EXPECT_EQ(receiver.batches[1], (std::vector<std::string>(receiver.batches[0])));  // the killed batch, again
}

}  // namespace
}  // namespace plunge
