/*
 * Checks how player data is read from and written to a preference store, and how remote settings
 * overwrite parts of it. Local defaults come partly from the settings record, and some are stored
 * on their first read. In the remote tests a real HTTP fetch from a local server goes through
 * RemoteSettings, and accepted values land in the same store, where the tests look for them.
 * Refused or failed answers must leave it untouched.
 */
#include "core/DataManager.h"
#include "core/GameSettings.h"
#include "engine/platform/curl/CurlTransport.h"
#include "engine/world/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/remote/RemoteSettings.h"
#include "engine/world/World.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>

namespace plunge {
namespace {

class DataManagerTest : public testing::Test {
protected:
    // Order of declaration matters: data is built from settings and store, and settings from
    // record. The null stands where the remote settings go, so these tests run without any.
    GameSettings::Settings record;
    GameSettings settings{record};
    MemoryPreferenceStore store;
    DataManager data{settings, store, nullptr};
};

// Reads fall in two groups: the stage and both switches return defaults without creating a key,
// while the user key, the interval and both show counts store their default when first read.
TEST_F(DataManagerTest, FirstStartReads) {
    EXPECT_EQ(data.CurrentStage(), 0);
    EXPECT_FALSE(store.HasKey("currentStage"));
    EXPECT_FALSE(data.DisabledSound());
    EXPECT_FALSE(data.DisabledHaptic());
    EXPECT_FALSE(store.HasKey("disabledSound"));
    EXPECT_FALSE(store.HasKey("disabledHaptic"));
    EXPECT_EQ(data.UserKey(), "default");
    EXPECT_TRUE(store.HasKey("userKey"));
    EXPECT_EQ(data.InterstitialInterval(), 3);
    EXPECT_TRUE(store.HasKey("interstitialInterval"));
    EXPECT_EQ(data.ISShowCount(), 0);
    EXPECT_EQ(data.RVShowCount(), 0);
    EXPECT_TRUE(store.HasKey("isShowCount"));
    EXPECT_TRUE(store.HasKey("rvShowCount"));
}

TEST_F(DataManagerTest, StoredDefaultNoLongerFollowsTheRecord) {
    // Changed after the fixture was built, yet 7 is read: the record is consulted live until the
    // first read stores the value. From then on 9 is ignored.
    record.interstitialInterval = 7;
    EXPECT_EQ(data.InterstitialInterval(), 7);
    record.interstitialInterval = 9;
    EXPECT_EQ(data.InterstitialInterval(), 7);
}

TEST_F(DataManagerTest, WritesGoStraightToTheStore) {
    data.SetCurrentStage(5);
    EXPECT_EQ(store.GetInt("currentStage"), 5);
    EXPECT_EQ(data.CurrentStage(), 5);
    store.SetInt("currentStage", 8);  // nothing is cached
    EXPECT_EQ(data.CurrentStage(), 8);
    data.SetDisabledSound(true);
    EXPECT_TRUE(store.GetBool("disabledSound"));
    EXPECT_TRUE(data.HasKey("disabledSound"));
}

// The real remote settings service against a local server answering with a code and a body.
class DataManagerRemoteTest : public testing::Test {
protected:
    // The route and the first answer are in place before the server starts, and Initialize runs
    // before the first fetch. The handler looks up the answer at request time, so SetAnswer can
    // change it between fetches.
    void Serve(int code, std::string body) {
        server.Routes().Get("/remote", [this](const httplib::Request&, httplib::Response& response) {
            // Requests are handled on the server's own threads while the test thread sets the
            // answer, hence the lock.
            std::lock_guard lock(mutex);
            response.status = answerCode;
            response.set_content(answerBody, "application/json");
        });
        SetAnswer(code, std::move(body));
        server.Start();
        RemoteSettings::Options options;
        options.address = server.Url("/remote");
        remote = std::make_unique<RemoteSettings>(world.GetTrace(), dir.Path(), transport, options);
        data = std::make_unique<DataManager>(settings, store, remote.get());
        data->Initialize();
        completions = std::make_unique<Subscription>(remote->Completed().Subscribe([this](const RemoteSettingsResult&) { ++completed; }));
    }
    void SetAnswer(int code, std::string body) {
        std::lock_guard lock(mutex);
        answerCode = code;
        answerBody = std::move(body);
    }
    void FetchOnce() {
        // Comparing with the earlier count makes the wait end on a new completion, not on one
        // already counted; Poll is called throughout the wait.
        const int before = completed;
        remote->Fetch();
        ASSERT_TRUE(test::PollUntil([&] { return completed > before; }, [&] { remote->Poll(); }));
    }

    World world;
    test::TempDir dir;
    test::TestHttpServer server;
    GameSettings::Settings record;
    GameSettings settings{record};
    MemoryPreferenceStore store;
    CurlTransport transport;
    // data is given a raw pointer to remote; being declared after it, data is destroyed first, and
    // the subscription before both.
    std::unique_ptr<RemoteSettings> remote;
    std::unique_ptr<DataManager> data;
    std::unique_ptr<Subscription> completions;
    std::mutex mutex;
    int answerCode = 200;
    std::string answerBody;
    int completed = 0;
};

TEST_F(DataManagerRemoteTest, IntervalWithoutUserKey) {
    store.SetString("userKey", "groupA");
    Serve(200, R"({"InterstitialInterval": 60})");
    FetchOnce();
    EXPECT_EQ(store.GetInt("interstitialInterval"), 60);
    EXPECT_EQ(store.GetString("userKey"), "groupA");
}

TEST_F(DataManagerRemoteTest, ErrorAnswerChangesNothing) {
    // The body alone would be accepted, so the status code is what refuses it.
    Serve(500, R"({"InterstitialInterval": 60, "UserKey": "groupB"})");
    FetchOnce();
    EXPECT_FALSE(store.HasKey("interstitialInterval"));
    EXPECT_FALSE(store.HasKey("userKey"));
}

TEST_F(DataManagerRemoteTest, RemoteUserKeyStaysWhenALaterAnswerLacksIt) {
    Serve(200, R"({"UserKey": "groupB"})");
    FetchOnce();
    EXPECT_EQ(data->UserKey(), "groupB");
    SetAnswer(200, R"({"InterstitialInterval": 20})");
    FetchOnce();
    EXPECT_EQ(data->UserKey(), "groupB");
    EXPECT_EQ(data->InterstitialInterval(), 20);
}

TEST_F(DataManagerRemoteTest, AnAnswerWithABadKeyIsRefusedWholeAndKeepsTheStoredValues) {
    struct Case {
        std::string body;
        std::string named;
    };
    // Several bodies pair a bad key with a good one, whose value must not get through either.
    // 86401 lies one above the accepted 86400, and the \t and \n are JSON escapes that decode to
    // real control characters.
    const Case cases[] = {
        {R"({"UserKey":")" + std::string(60000, 'k') + R"(","InterstitialInterval":60})", "'UserKey'"},
        {R"({"UserKey":"","InterstitialInterval":60})", "'UserKey'"},
        {R"({"UserKey":"tab\there"})", "'UserKey'"},
        {R"({"UserKey":"line\nbreak"})", "'UserKey'"},
        {R"({"UserKey":5})", "'UserKey'"},
        {R"({"UserKey":"groupB","InterstitialInterval":-1})", "'InterstitialInterval'"},
        {R"({"UserKey":"groupB","InterstitialInterval":86401})", "'InterstitialInterval'"},
        {R"({"InterstitialInterval":1e300})", "'InterstitialInterval'"},
        {R"({"InterstitialInterval":60.5})", "'InterstitialInterval'"},
        {R"({"InterstitialInterval":"60"})", "'InterstitialInterval'"},
        {R"({"InterstitialInterval":18446744073709551615})", "'InterstitialInterval'"},
    };
    std::vector<std::string> logs;
    world.GetTrace().AddListener([&](const TraceEvent& e) {
        if (e.kind == "log") logs.push_back(e.fields["message"].Text());
    });
    store.SetString("userKey", "groupA");
    store.SetInt("interstitialInterval", 30);
    // This answer is never fetched: the loop replaces it before its first FetchOnce.
    Serve(200, R"({"UserKey":"groupB","InterstitialInterval":60})");
    for (const Case& c : cases) {
        SetAnswer(200, c.body);
        logs.clear();
        FetchOnce();
        EXPECT_EQ(store.GetString("userKey"), "groupA") << c.body.substr(0, 80);
        EXPECT_EQ(store.GetInt("interstitialInterval"), 30) << c.body.substr(0, 80);
        ASSERT_EQ(logs.size(), 1u) << c.body.substr(0, 80);
        EXPECT_NE(logs[0].find("remote settings: refused the answer"), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find(c.named), std::string::npos) << logs[0];
        // The 60000-character key must thus be shortened in the message, and the tab and line
        // break from the other bad keys must not appear raw.
        EXPECT_LT(logs[0].size(), 300u);
        EXPECT_EQ(logs[0].find_first_of("\n\t"), std::string::npos) << logs[0];
    }
    // Nor did the refused answers reach the stored copy served to later reads.
    EXPECT_EQ(remote->GetInt("InterstitialInterval"), 0);

    // A 64-character key of '~', the last printable ASCII character, and an interval of exactly
    // 86400 must pass.
    SetAnswer(200, R"({"UserKey":")" + std::string(64, '~') + R"(","InterstitialInterval":86400})");
    FetchOnce();
    EXPECT_EQ(store.GetString("userKey"), std::string(64, '~'));
    EXPECT_EQ(store.GetInt("interstitialInterval"), 86400);
}

}  // namespace
}  // namespace plunge
