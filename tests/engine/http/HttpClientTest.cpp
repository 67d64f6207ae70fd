#include "engine/http/HttpClient.h"
#include "engine/http/HttpTransport.h"
#include "engine/platform/curl/CurlTransport.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace plunge {
namespace {

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
protected:
    // Sends one request and polls on this thread until its completion has run.
    HttpResponse Exchange(HttpRequest request) {
        std::optional<HttpResponse> response;
        std::thread::id completedOn;
        client.Send(std::move(request), [&](const HttpResponse& r) {
            response = r;
            completedOn = std::this_thread::get_id();
        });
        EXPECT_TRUE(test::PollUntil([&] { return response.has_value(); }, [&] { client.Poll(); }));
        EXPECT_EQ(completedOn, std::this_thread::get_id());
        return response.value_or(HttpResponse{});
    }

    HttpRequest Get(const std::string& path) {
        HttpRequest request;
        request.url = server.Url(path);
        return request;
    }

    test::TestHttpServer server;
    CurlTransport transport;
    HttpClient client{transport};  // after the server: torn down first
};

TEST_F(HttpClientTest, GetSendsHeadersAndReturnsCodeHeadersAndBody) {
    server.Routes().Get("/settings", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("ETag", "\"v7\"");
        res.status = 203;
        res.set_content("asked with " + req.get_header_value("If-None-Match"), "text/plain");
    });
    server.Start();
    HttpRequest request = Get("/settings");
    request.headers.emplace_back("If-None-Match", "\"v6\"");

    const HttpResponse response = Exchange(request);

    EXPECT_TRUE(response.Success());
    EXPECT_EQ(response.code, 203);
    EXPECT_EQ(response.Header("etag"), "\"v7\"");
    EXPECT_EQ(response.body, "asked with \"v6\"");
    EXPECT_TRUE(client.Idle());
}

TEST_F(HttpClientTest, PostSendsTheBodyAndAnErrorCodeIsStillAnAnswer) {
    std::string received;
    server.Routes().Post("/events", [&](const httplib::Request& req, httplib::Response& res) {
        received = req.body;
        res.status = 503;
    });
    server.Start();
    HttpRequest request = Get("/events");
    request.method = "POST";
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = R"({"events":[]})";

    const HttpResponse response = Exchange(request);

    EXPECT_EQ(received, R"({"events":[]})");
    EXPECT_TRUE(response.Answered());
    EXPECT_FALSE(response.Success());
    EXPECT_EQ(response.code, 503);
}

TEST_F(HttpClientTest, FailuresNameTheirCause) {
    server.Routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.Hold(1500ms);
        res.set_content("late", "text/plain");
    });
    server.Routes().Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(2000, 'x'), "text/plain");
    });
    server.Routes().Get("/streamed", [](const httplib::Request&, httplib::Response& res) {
        // No Content-Length up front: the limit must hold while the body streams in.
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            const std::string chunk(500, 'y');
            for (int i = 0; i < 4; ++i) sink.write(chunk.data(), chunk.size());
            sink.done();
            return true;
        });
    });
    server.Start();

    struct Case {
        std::string url;
        HttpFailure failure;
    };
    const Case cases[] = {
        {server.Url("/slow"), HttpFailure::Timeout},
        {server.Url("/big"), HttpFailure::TooLarge},
        {server.Url("/streamed"), HttpFailure::TooLarge},
        {"ftp://127.0.0.1/file", HttpFailure::BadAddress},
        {"file:///etc/hostname", HttpFailure::BadAddress},
        {"http://127.0.0.1:1/refused", HttpFailure::Transport},
        {"HTTP://127.0.0.1:1/refused", HttpFailure::Transport},  // the scheme in any case reaches the network
        {"http://user:pw@192.0.2.1/events", HttpFailure::BadAddress},  // a password never goes in the clear
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        // Short only where the time-out is the case: a busy machine (or a sanitizer) may take
        // longer than that to answer the others.
        request.timeout = c.failure == HttpFailure::Timeout ? 300ms : 5000ms;
        request.bodyLimit = 1000;
        const HttpResponse response = Exchange(request);
        EXPECT_EQ(response.failure, c.failure) << c.url;
        EXPECT_EQ(response.code, 0) << c.url;
        EXPECT_FALSE(response.error.empty()) << c.url;
    }
}

TEST_F(HttpClientTest, CompletionsRunInSendingOrderOnlyInPoll) {
    server.Routes().Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.matches[1].str(), "text/plain");
    });
    server.Start();
    std::vector<std::string> bodies;
    for (int i = 0; i < 3; ++i) {
        client.Send(Get("/n/" + std::to_string(i)), [&](const HttpResponse& r) { bodies.push_back(r.body); });
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(bodies.empty());  // nothing runs behind the frame loop's back

    ASSERT_TRUE(test::PollUntil([&] { return client.Idle(); }, [&] { client.Poll(); }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(HttpClientTest, AnUpperCaseSchemeIsSentAndAKeyGoesInTheClearOnlyToLoopback) {
    server.Routes().Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("X-Api-Key"), "text/plain");
    });
    server.Start();
    HttpRequest upper = Get("/ok");
    upper.url.replace(0, 4, "HTTP");
    upper.headers.emplace_back("X-Api-Key", "K");
    upper.carriesKey = true;
    EXPECT_EQ(Exchange(upper).body, "K");  // loopback: allowed over plain http

    HttpRequest remote;
    remote.url = "http://192.0.2.1/events";  // never contacted: refused before any connection
    remote.carriesKey = true;
    const HttpResponse refused = Exchange(remote);
    EXPECT_EQ(refused.failure, HttpFailure::BadAddress);
    EXPECT_EQ(refused.error, "a key is never sent over plain http to a remote host");
}

// What every platform's transport may rely on: refused addresses never reach it, and the ones
// that do have their scheme in lower case.
TEST(HttpClientTransportTest, OnlyVettedAddressesReachTheTransport) {
    struct Recording final : HttpTransport {
        HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>*) override {
            urls.push_back(request.url);  // one worker thread; read after Finish
            HttpResponse response;
            response.code = 200;
            return response;
        }
        std::vector<std::string> urls;
    } transport;
    std::vector<HttpFailure> failures;
    {
        HttpClient client(transport);
        for (const char* url : {"HTTPS://Example.com/A", "ftp://example.com/f", "http://192.0.2.1/k", "http://x@192.0.2.1/"}) {
            HttpRequest request;
            request.url = url;
            request.carriesKey = std::string_view(url) == "http://192.0.2.1/k";
            client.Send(request, [&](const HttpResponse& r) { failures.push_back(r.failure); });
        }
        ASSERT_TRUE(client.Finish(std::chrono::steady_clock::now() + 5s));
    }
    EXPECT_EQ(transport.urls, std::vector<std::string>{"https://Example.com/A"});
    EXPECT_EQ(failures, (std::vector<HttpFailure>{HttpFailure::None, HttpFailure::BadAddress, HttpFailure::BadAddress,
                                                  HttpFailure::BadAddress}));
}

// A game clock the test moves by hand, as frames would.
class PacedHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Routes().Get(R"(/wait/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            server.Hold(std::chrono::milliseconds(std::stoi(req.matches[1].str())));
            res.set_content(req.matches[1].str(), "text/plain");
        });
        server.Start();
    }
    HttpRequest Get(const std::string& path) {
        HttpRequest request;
        request.url = server.Url(path);
        return request;
    }

    double now = 0.0;
    std::vector<std::pair<std::string, double>> delivered;  // body, game time
    test::TestHttpServer server;
    CurlTransport transport;
    HttpClient client{transport, {[this] { return now; }, 0.1}};
};

TEST_F(PacedHttpClientTest, AnswersLandAtTheFixedGameTimeAfterTheirRequestEarlyOrLate) {
    client.Send(Get("/wait/0"), [&](const HttpResponse& r) { delivered.emplace_back(r.body, now); });
    now = 0.05;
    client.Send(Get("/wait/300"), [&](const HttpResponse& r) { delivered.emplace_back(r.body, now); });
    // The fast answer is in well before its time and still waits for it.
    std::this_thread::sleep_for(50ms);
    for (const double t : {0.0, 1.0 / 60, 0.05, 0.0999}) {
        now = t;
        client.Poll();
    }
    EXPECT_TRUE(delivered.empty());

    // Six frames of 1/60 s after the first Send: the fast answer lands, the slow one is not due.
    now = 6.0 / 60;
    client.Poll();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].first, "0");

    // The slow answer is late: Poll waits for it in real time and it lands at 0.15 all the same.
    now = 0.15;
    client.Poll();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1], (std::pair<std::string, double>("300", 0.15)));
    EXPECT_TRUE(client.Idle());
}

TEST_F(PacedHttpClientTest, FinishDeliversEverythingAtExitWithinItsDeadline) {
    client.Send(Get("/wait/0"), [&](const HttpResponse& r) { delivered.emplace_back(r.body, now); });
    client.Send(Get("/wait/0"), [&](const HttpResponse& r) {
        delivered.emplace_back(r.body, now);
        client.Send(Get("/wait/0"), [&](const HttpResponse& again) { delivered.emplace_back(again.body, now); });
    });
    EXPECT_TRUE(client.Finish(std::chrono::steady_clock::now() + 3s));
    EXPECT_EQ(delivered.size(), 3u);  // at game time 0, whatever the pacing

    client.Send(Get("/wait/3000"), [&](const HttpResponse& r) { delivered.emplace_back(r.body, now); });
    EXPECT_FALSE(client.Finish(std::chrono::steady_clock::now() + 50ms));
    EXPECT_EQ(delivered.size(), 3u);
}

}  // namespace
}  // namespace plunge
