/*
 * Exchanges real HTTP requests with a server on this machine and checks what the client hands
 * back. Send only starts a request; the completion runs later, inside Poll, on the thread that
 * calls it, and the tests poll until that has happened. Routes are registered before the server
 * starts, and addresses are asked for after that. The cases cover ordinary answers, error codes
 * that still count as answers, failures with their cause, and the order of completions.
 */
#include "engine/platform/HttpClient.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace plunge {
namespace {

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
protected:
    // Sends one request and polls on this thread until its completion has run.
    HttpResponse Exchange(HttpRequest request) {
        // Empty until the completion has run, which lets the polling below tell no answer yet from
        // an answer with default fields.
        std::optional<HttpResponse> response;
        std::thread::id completedOn;
        client.Send(std::move(request), [&](const HttpResponse& r) {
            response = r;
            completedOn = std::this_thread::get_id();
        });
        EXPECT_TRUE(test::PollUntil([&] { return response.has_value(); }, [&] { client.Poll(); }));
        // Callers may touch frame-loop state in a completion without locking only because it runs
        // on the polling thread.
        EXPECT_EQ(completedOn, std::this_thread::get_id());
        // If polling gave up, the check above has already failed the test; a default response lets
        // the caller go on without reading an empty optional.
        return response.value_or(HttpResponse{});
    }

    HttpRequest Get(const std::string& path) {
        HttpRequest request;
        request.url = server.Url(path);
        return request;
    }

    test::TestHttpServer server;
    HttpClient client;  // after the server: torn down first
};

TEST_F(HttpClientTest, GetSendsHeadersAndReturnsCodeHeadersAndBody) {
    server.Routes().Get("/settings", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("ETag", "\"v7\"");
        // A success code other than 200 shows that the code is passed through as it came and that
        // Success is not a test for 200 alone.
        res.status = 203;
        res.set_content("asked with " + req.get_header_value("If-None-Match"), "text/plain");
    });
    server.Start();
    HttpRequest request = Get("/settings");
    request.headers.emplace_back("If-None-Match", "\"v6\"");

    const HttpResponse response = Exchange(request);

    EXPECT_TRUE(response.Success());
    EXPECT_EQ(response.code, 203);
    // The server sent "ETag"; asking in lower case checks that header names are matched without
    // regard to case.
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
    // A 503 is a complete exchange, so Answered holds while Success does not. Code that retries or
    // reports errors has to keep the two apart.
    EXPECT_TRUE(response.Answered());
    EXPECT_FALSE(response.Success());
    EXPECT_EQ(response.code, 503);
}

TEST_F(HttpClientTest, FailuresNameTheirCause) {
    server.Routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // Held well beyond the 300 ms the request allows, so the time-out comes first.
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
            // Four chunks of 500 bytes make 2000; the limit of 1000 is passed with the third.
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
    // Both ftp and file count as bad addresses although they are well-formed, and the last case
    // relies on nothing listening on port 1.
    const Case cases[] = {
        {server.Url("/slow"), HttpFailure::Timeout},
        {server.Url("/big"), HttpFailure::TooLarge},
        {server.Url("/streamed"), HttpFailure::TooLarge},
        {"ftp://127.0.0.1/file", HttpFailure::BadAddress},
        {"file:///etc/hostname", HttpFailure::BadAddress},
        {"http://127.0.0.1:1/refused", HttpFailure::Transport},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        // Short only where the time-out is the case: a busy machine (or a sanitizer) may take
        // longer than that to answer the others.
        request.timeout = c.failure == HttpFailure::Timeout ? 300ms : 5000ms;
        // Half of what the two oversized routes send, and far more than "late" needs.
        request.bodyLimit = 1000;
        const HttpResponse response = Exchange(request);
        EXPECT_EQ(response.failure, c.failure) << c.url;
        // A failure carries no status code, even where the server did answer, as with the
        // oversized bodies.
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
    // Gives the requests time to finish on their own, so that an early completion would show up in
    // the empty check.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(bodies.empty());  // nothing runs behind the frame loop's back

    ASSERT_TRUE(test::PollUntil([&] { return client.Idle(); }, [&] { client.Poll(); }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"0", "1", "2"}));
}

}  // namespace
}  // namespace plunge
