#include "ScenarioRunner.h"
#include "TraceQuery.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>
#include <mutex>
#include <set>

namespace plunge {
namespace {

using namespace std::chrono_literals;

const std::string kAttributionKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// Local remote-settings, attribution and analytics services for whole runs of the binary. The
// settings answer comes slower than the 0.1 s of game time a headless run gives it.
class Services {
public:
    Services() {
        server.Routes().Get("/settings", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold(300ms);
            res.set_header("ETag", "\"s1\"");
            res.set_content(R"({"UserKey":"groupB","InterstitialInterval":45})", "application/json");
        });
        server.Routes().Post("/attribution", [](const httplib::Request&, httplib::Response& res) { res.status = 201; });
        server.Routes().Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            const nlohmann::json body = nlohmann::json::parse(req.body);
            std::vector<std::string> ids;
            for (const auto& event : body["events"]) ids.push_back(event["id"].get<std::string>());
            const std::lock_guard lock(mutex);
            batches.push_back(ids);
            res.status = 202;
        });
        server.Start();
    }

    std::vector<std::string> Environment() const {
        return {"PLUNGE_REMOTE_SETTINGS_URL=" + server.Url("/settings"), "PLUNGE_ATTRIBUTION_URL=" + server.Url("/attribution"),
                "PLUNGE_ATTRIBUTION_KEY=" + kAttributionKey, "PLUNGE_ANALYTICS_URL=" + server.Url("/events")};
    }
    std::vector<std::vector<std::string>> Batches() {
        const std::lock_guard lock(mutex);
        return batches;
    }

private:
    std::mutex mutex;
    std::vector<std::vector<std::string>> batches;

public:
    test::TestHttpServer server;  // last: stops before the fields its handlers touch
};

const TraceEvent* UserKeyWrite(const std::vector<TraceEvent>& trace) {
    for (const TraceEvent& event : trace) {
        if (event.kind == "pref" && event.fields["key"] == TraceValue("userKey") && event.fields["value"] == TraceValue("groupB"))
            return &event;
    }
    return nullptr;
}

TEST(ServerRunTest, TheSameAnswersGiveTheSameTraceAndASlowAnswerLandsATenthOfASecondAfterItsRequest) {
    Services services;
    test::TempDir first;
    test::TempDir second;
    const test::ScenarioOutcome a = test::ScenarioRunner(first.Path()).Play("clean_dive", services.Environment());
    const test::ScenarioOutcome b = test::ScenarioRunner(second.Path()).Play("clean_dive", services.Environment());
    ASSERT_EQ(a.process.exit, 0) << a.process.err;
    ASSERT_EQ(b.process.exit, 0) << b.process.err;

    EXPECT_EQ(test::ReadFile(first.Path() / "clean_dive.jsonl"), test::ReadFile(second.Path() / "clean_dive.jsonl"));
    // Asked for at start (game time 0), answered 0.3 s of real time later: stored at 0.1 s.
    const TraceEvent* stored = UserKeyWrite(a.trace);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->frame, 6);
    EXPECT_NEAR(stored->t, 0.1, 1e-9);
    EXPECT_EQ(test::TraceQuery(a.trace).Count("log"), 0);
}

TEST(ServerRunTest, AnalyticsGoInBatchesAtPauseAfterThirtySecondsAndAtExitEachEventOnce) {
    Services services;
    test::TempDir dir;
    const test::ScenarioOutcome outcome = test::ScenarioRunner(dir.Path()).Play("pause_dive", services.Environment());
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const test::TraceQuery trace(outcome.trace);
    const std::vector<TraceEvent> events = trace.All("analytics");
    const TraceEvent* panel = trace.First("ui", "result.next");
    ASSERT_NE(panel, nullptr);
    const long long pauseFrame = panel->frame + 30;  // the script pauses 0.5 s after the panel shows

    // What the rules make of this session: the events before the pause in one batch; the
    // first one after it waits 30 s with those that follow; the rest go at exit.
    std::vector<std::size_t> expected;
    std::size_t beforePause = 0;
    while (beforePause < events.size() && events[beforePause].frame < pauseFrame) ++beforePause;
    if (beforePause > 0) expected.push_back(beforePause);
    std::size_t next = beforePause;
    while (next < events.size() && events[next].t + 30.0 < outcome.summary["time"].get<double>()) {
        const double due = events[next].t + 30.0;
        std::size_t batch = 0;
        while (next < events.size() && events[next].t <= due) ++batch, ++next;
        expected.push_back(batch);
    }
    if (next < events.size()) expected.push_back(events.size() - next);

    const auto batches = services.Batches();
    std::vector<std::size_t> sizes;
    std::set<std::string> ids;
    std::size_t sent = 0;
    for (const auto& batch : batches) {
        sizes.push_back(batch.size());
        ids.insert(batch.begin(), batch.end());
        sent += batch.size();
    }
    EXPECT_EQ(sizes, expected);
    EXPECT_GE(expected.size(), 3u) << "the session no longer shows every rule";
    EXPECT_EQ(ids.size(), events.size());  // none lost
    EXPECT_EQ(sent, events.size());        // none twice
}

}  // namespace
}  // namespace plunge
