/*
 * Runs the attribution client against a local HTTP server and checks what it posts, traces and
 * stores. The server's handler collects request bodies and keys while a trace listener collects
 * events and log messages, so a test can compare the two sides. Clients built in one test share a
 * data directory, which makes a second client stand for a restart of the game. World steps drive
 * the clients, and tests that expect a post or an answer keep stepping until it shows.
 */
#include "engine/analytics/AttributionClient.h"
#include "engine/platform/curl/CurlTransport.h"
#include "engine/world/World.h"
#include "support/CorruptCopies.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>
#include <fstream>
#include <mutex>
#include <sstream>

namespace plunge {
namespace {

constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

class AttributionClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Routes().Post("/attribution", [this](const httplib::Request& req, httplib::Response& res) {
            // httplib calls this handler on a server thread while the test thread counts the
            // posts, so both take the lock.
            const std::lock_guard lock(mutex);
            posts.push_back(nlohmann::json::parse(req.body));
            keys.push_back(req.get_header_value("X-Api-Key"));
            res.status = status;
        });
        server.Start();
        world.GetTrace().AddListener([this](const TraceEvent& e) {
            if (e.kind == "attribution") events.push_back(e.fields["event"].Text());
            if (e.kind == "log") logs.push_back(e.fields["message"].Text());
        });
    }

    // One client per start of the game on the same data directory.
    AttributionClient& Start(AttributionClient::Options options) {
        // The unique_ptr keeps a client at one address when the vector grows, which the world and
        // the returned reference rely on.
        made.push_back(std::make_unique<AttributionClient>(world.GetTrace(), dir.Path(), transport, options));
        world.AddSystem(*made.back());
        return *made.back();
    }

    std::size_t PostCount() {
        const std::lock_guard lock(mutex);
        return posts.size();
    }

    std::vector<std::string> events;
    std::vector<std::string> logs;
    std::mutex mutex;
    std::vector<nlohmann::json> posts;
    std::vector<std::string> keys;
    int status = 200;
    test::TempDir dir;
    test::TestHttpServer server;
    CurlTransport transport;
    std::vector<std::unique_ptr<AttributionClient>> made;  // outlive the world, which holds them
    World world;
};

TEST_F(AttributionClientTest, FirstConnectIsTheInstallThenOpensEachPostedOnce) {
    const AttributionClient::Options options{kKey, server.Url("/attribution")};
    // Each connect waits for its POST: two clients' POSTs may overtake each other.
    const auto connect = [&](AttributionClient& client) {
        const std::size_t before = PostCount();
        client.Connect();
        // A failing ASSERT leaves just this lambda, and the test around it carries on.
        ASSERT_TRUE(test::PollUntil([&] { return PostCount() > before; }, [&] { world.Step(); }));
    };
    connect(Start(options));
    connect(Start(options));  // a restart
    connect(*made.back());    // back from the background
    // The extra steps give a surplus event, post or log time to show up.
    world.Step(5);
    EXPECT_EQ(events, (std::vector<std::string>{"install", "open", "open"}));
    ASSERT_EQ(PostCount(), 3u);
    EXPECT_EQ(posts[0]["event"], "install");
    EXPECT_EQ(posts[1]["event"], "open");
    EXPECT_EQ(posts[2]["event"], "open");
    // Different clients sent these two posts, so the id must have come back through the shared
    // directory.
    EXPECT_EQ(posts[0]["installId"], posts[2]["installId"]);
    EXPECT_TRUE(posts[0]["time"].is_number_integer());
    EXPECT_EQ(keys, (std::vector<std::string>(3, kKey)));
    EXPECT_TRUE(logs.empty());
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "attribution.json"));
}

TEST_F(AttributionClientTest, WithoutKeyOrEndpointItRecordsLocallyAndSaysSoOnce) {
    const AttributionClient::Options cases[] = {{std::nullopt, server.Url("/attribution")}, {kKey, std::nullopt}};
    for (const AttributionClient::Options& options : cases) {
        logs.clear();
        AttributionClient& client = Start(options);
        client.Connect();
        client.Connect();
        world.Step(5);
        EXPECT_EQ(logs.size(), 1u);
    }
    // Events run on across both cases while logs are cleared: two clients with two connects each
    // give four events, and the second client finds the first one's record, so it begins with an
    // open.
    EXPECT_EQ(events, (std::vector<std::string>{"install", "open", "open", "open"}));
    EXPECT_EQ(PostCount(), 0u);
}

TEST_F(AttributionClientTest, ARefusedPostIsLoggedAndTheInstallStillRecorded) {
    status = 503;
    Start({kKey, server.Url("/attribution")}).Connect();
    ASSERT_TRUE(test::PollUntil([&] { return !logs.empty(); }, [&] { world.Step(); }));
    EXPECT_EQ(logs[0], "attribution: reporting the install failed (server answered 503)");

    Start({kKey, server.Url("/attribution")}).Connect();
    // Nothing steps the world after this second Connect, so the event is traced within the call.
    // Its being an open shows that the 503 did not undo the stored install.
    EXPECT_EQ(events, (std::vector<std::string>{"install", "open"}));
}

TEST_F(AttributionClientTest, ADamagedRecordIsMovedAsideReportedAndTheRunIsAFreshInstall) {
    const std::filesystem::path file = dir.Path() / "attribution.json";
    {
        // The inner scope closes the stream, so the cut-off JSON is on disk before the client
        // reads it.
        std::ofstream damaged(file);
        damaged << "{\"installId\": 7";
    }
    std::ostringstream err;
    AttributionClient::Options options;
    options.err = &err;
    AttributionClient& client = Start(options);
    client.Connect();
    world.Step(2);
    EXPECT_NE(err.str().find("holds no install record"), std::string::npos) << err.str();
    EXPECT_EQ(events, (std::vector<std::string>{"install"}));
    const auto copies = test::CorruptCopies(dir.Path(), "attribution.json");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(test::ReadWhole(copies[0]), "{\"installId\": 7");
    client.Connect();  // the fresh record reads back
    EXPECT_EQ(events.back(), "open");
}

}  // namespace
}  // namespace plunge
