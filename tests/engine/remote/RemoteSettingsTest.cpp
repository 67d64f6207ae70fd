/*
 * Drives RemoteSettings through a real HTTP transport against a local test server whose answer the
 * test picks by mode. A fetch is started, the world is stepped until its completion arrives, and
 * the result is compared as three values: whether an object was taken in, whether it changed
 * anything, and the HTTP code, or 0 when no usable answer came. Settings made in one test share a
 * data folder, so a second instance stands for a restart. The server's handler and the test share
 * the mode and the list of request headers, both guarded by a mutex.
 */
#include "engine/platform/curl/CurlTransport.h"
#include "engine/world/World.h"
#include "engine/remote/RemoteSettings.h"
#include "engine/world/World.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

namespace plunge {
namespace {

using namespace std::chrono_literals;

constexpr const char* kGoodBody = R"({"UserKey":"groupB","InterstitialInterval":60})";

// A server whose answer to /settings the test switches; it remembers each If-None-Match.
class RemoteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Routes().Get("/settings", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        server.Start();
        // Log lines from the trace are how the tests see why a fetch or a read was turned down.
        world.GetTrace().AddListener([this](const TraceEvent& e) {
            if (e.kind == "log") logs.push_back(e.fields["message"].Text());
        });
    }

    void Answer(const httplib::Request& req, httplib::Response& res) {
        std::string mode;
        {
            const std::lock_guard lock(mutex);
            askedWith.push_back(req.get_header_value("If-None-Match"));
            mode = this->mode;
        }
        if (mode == "good" || mode == "same") {
            // In "good" a matching ETag gets a 304 without a body. In "same" the full body is sent
            // again with 200, even though the client already has it.
            if (req.get_header_value("If-None-Match") == "\"v1\"" && mode == "good") {
                res.status = 304;
                return;
            }
            res.set_header("ETag", "\"v1\"");
            res.set_content(kGoodBody, "application/json");
        } else if (mode == "error") {
            res.status = 500;
        } else if (mode == "slow") {
            // Well past the 300 ms timeout set in Make, so the client gives up first.
            server.Hold(1500ms);
            res.set_content(R"({"UserKey":"late"})", "application/json");
        } else if (mode == "oversized") {
            // 70 * 1024 is 71680 characters, over the limit of 65536 bytes.
            res.set_content(R"({"UserKey":")" + std::string(70 * 1024, 'x') + R"("})", "application/json");
        } else if (mode == "garbage") {
            res.set_content("<html>not json", "text/html");
        } else if (mode == "array") {
            res.set_content("[1,2,3]", "application/json");
        } else if (mode == "wrongTypes") {
            // One misfit per key: a number for a text, a text for a number, 4000000000 above the
            // 32-bit maximum of 2147483647, and a fraction.
            res.set_content(R"({"UserKey":5,"InterstitialInterval":"60","Big":4000000000,"Ratio":1.5})", "application/json");
        }
    }

    void SetMode(std::string newMode) {
        const std::lock_guard lock(mutex);
        mode = std::move(newMode);
    }

    // Kept by the fixture until after the world, which holds it as a system.
    RemoteSettings* Make(std::optional<std::string> address) {
        RemoteSettings::Options options;
        options.address = std::move(address);
        options.timeout = 300ms;
        // The folder is the same for each instance made in a test, which lets a later one find
        // what an earlier one stored.
        auto settings = std::make_unique<RemoteSettings>(world.GetTrace(), dir.Path(), transport, options);
        settings->Completed().Subscribe([this](const RemoteSettingsResult& r) { results.push_back(r); });
        world.AddSystem(*settings);
        made.push_back(std::move(settings));
        return made.back().get();
    }

    // One fetch to its completion.
    RemoteSettingsResult FetchOnce(RemoteSettings& settings) {
        const std::size_t before = results.size();
        settings.Fetch();
        // The wait itself steps the world, which is what lets the completion reach the subscriber
        // in Make. Comparing with the count from before the fetch keeps earlier results from
        // ending the wait.
        EXPECT_TRUE(test::PollUntil([&] { return results.size() > before; }, [&] { world.Step(); }));
        EXPECT_EQ(results.size(), before + 1);
        // A failed EXPECT doesn't stop the function, so after a timeout the list may still be
        // empty, and back() on it would be undefined.
        return results.empty() ? RemoteSettingsResult{} : results.back();
    }

    std::vector<std::string> logs;
    std::vector<RemoteSettingsResult> results;
    test::TempDir dir;
    test::TestHttpServer server;
    CurlTransport transport;
    // Declared before world, and members are destroyed in reverse order, so the world goes first
    // and doesn't outlive the systems it refers to.
    std::vector<std::unique_ptr<RemoteSettings>> made;
    World world;
    std::mutex mutex;
    std::string mode = "good";
    std::vector<std::string> askedWith;
};

TEST_F(RemoteSettingsTest, AnswerWithAnObjectIsServedAndItsETagReusedTo304) {
    RemoteSettings* settings = Make(server.Url("/settings"));

    EXPECT_EQ(FetchOnce(*settings), (RemoteSettingsResult{true, true, 200}));
    EXPECT_TRUE(settings->HasKey("UserKey"));
    EXPECT_FALSE(settings->HasKey("userKey"));
    EXPECT_EQ(settings->GetString("UserKey"), "groupB");
    EXPECT_EQ(settings->GetInt("InterstitialInterval"), 60);

    EXPECT_EQ(FetchOnce(*settings), (RemoteSettingsResult{false, false, 304}));
    EXPECT_EQ(settings->GetInt("InterstitialInterval"), 60);
    // The first request carried no If-None-Match, which is recorded as an empty string. The second
    // sends back the ETag from the first answer, quotes included.
    EXPECT_EQ(askedWith, (std::vector<std::string>{"", "\"v1\""}));
    EXPECT_TRUE(logs.empty());
}

TEST_F(RemoteSettingsTest, ARestartServesTheStoredObjectAndAsksWithItsETag) {
    FetchOnce(*Make(server.Url("/settings")));

    RemoteSettings* restarted = Make(server.Url("/settings"));
    EXPECT_EQ(restarted->GetString("UserKey"), "groupB");  // before any answer
    EXPECT_EQ(FetchOnce(*restarted), (RemoteSettingsResult{false, false, 304}));
    EXPECT_EQ(askedWith.back(), "\"v1\"");
}

TEST_F(RemoteSettingsTest, TheSameObjectAgainIsAnUpdateWithoutChange) {
    SetMode("same");
    RemoteSettings* settings = Make(server.Url("/settings"));
    FetchOnce(*settings);
    // The object was received again, hence the first true, but it equals the one held, hence the
    // false.
    EXPECT_EQ(FetchOnce(*settings), (RemoteSettingsResult{true, false, 200}));
}

TEST_F(RemoteSettingsTest, BadAnswersChangeNothingAndAreLogged) {
    struct Case {
        std::string mode;
        int code;
        std::string logged;
    };
    // The code is that of the server for a refusal, but 0 for a timeout and also for a body that
    // arrived and was rejected as too large or not an object.
    const Case cases[] = {
        {"error", 500, "server answered 500"},
        {"slow", 0, "no answer within 300 ms"},
        {"oversized", 0, "larger than 65536 bytes"},
        {"garbage", 0, "not a JSON object"},
        {"array", 0, "not a JSON object"},
    };
    RemoteSettings* settings = Make(server.Url("/settings"));
    // A good fetch first, so that there are values for the bad answers to spoil.
    FetchOnce(*settings);
    for (const Case& c : cases) {
        SetMode(c.mode);
        // Cleared per case, so the count below proves that one bad answer logs one line.
        logs.clear();

        EXPECT_EQ(FetchOnce(*settings), (RemoteSettingsResult{false, false, c.code})) << c.mode;

        EXPECT_EQ(settings->GetString("UserKey"), "groupB") << c.mode;
        EXPECT_EQ(settings->GetInt("InterstitialInterval"), 60) << c.mode;
        ASSERT_EQ(logs.size(), 1u) << c.mode;
        EXPECT_NE(logs[0].find(c.logged), std::string::npos) << c.mode << ": " << logs[0];
    }
    // Nothing bad reached the stored copy either.
    EXPECT_EQ(Make(server.Url("/settings"))->GetString("UserKey"), "groupB");
}

TEST_F(RemoteSettingsTest, AWrongTypedKeyReadsAsMissingAndIsLogged) {
    SetMode("wrongTypes");
    RemoteSettings* settings = Make(server.Url("/settings"));
    FetchOnce(*settings);

    // HasKey looks at presence alone. The typed reads below give the empty answer, and each of the
    // four logs its own line.
    EXPECT_TRUE(settings->HasKey("UserKey"));
    EXPECT_EQ(settings->GetString("UserKey"), "");
    EXPECT_EQ(settings->GetInt("InterstitialInterval"), 0);
    EXPECT_EQ(settings->GetInt("Big"), 0);
    EXPECT_EQ(settings->GetInt("Ratio"), 0);
    EXPECT_EQ(logs, (std::vector<std::string>{
                        "remote settings: 'UserKey' is not a text",
                        "remote settings: 'InterstitialInterval' is not a 32-bit integer",
                        "remote settings: 'Big' is not a 32-bit integer",
                        "remote settings: 'Ratio' is not a 32-bit integer",
                    }));
}

TEST_F(RemoteSettingsTest, NoAddressGivesOneCompletionWithCodeZeroNextFrame) {
    RemoteSettings* settings = Make(std::nullopt);
    settings->Fetch();
    // The completion must not arrive from within Fetch, so a caller can rely on it coming later,
    // with or without an address.
    EXPECT_TRUE(results.empty());

    world.Step(5);

    EXPECT_EQ(results, (std::vector<RemoteSettingsResult>{{false, false, 0}}));
    EXPECT_FALSE(settings->HasKey("UserKey"));
    EXPECT_EQ(logs, (std::vector<std::string>{"remote settings: no address configured, serving the stored settings"}));
    // The server was running but was not asked.
    EXPECT_TRUE(askedWith.empty());
}

}  // namespace
}  // namespace plunge
