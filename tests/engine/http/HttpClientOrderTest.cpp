// What every build's HttpClient keeps, with or without a worker thread (the browser has none):
// answers land in Poll, in the order sent, a refused address never reaches the transport, and
// with a game clock nothing lands before it is due.
#include "engine/http/HttpClient.h"
#include "engine/http/HttpTransport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace plunge {
namespace {

using namespace std::chrono_literals;

// Answers every request at once with its own address as the body.
class EchoTransport final : public HttpTransport {
public:
    HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>*) override {
        const std::lock_guard lock(_mutex);
        _asked.push_back(request.url);
        HttpResponse response;
        response.code = 200;
        response.body = request.url;
        return response;
    }
    std::vector<std::string> Asked() const {
        const std::lock_guard lock(_mutex);
        return _asked;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _asked;
};

HttpRequest Get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return request;
}

TEST(HttpClientOrderTest, AnswersLandInTheOrderSentAndARefusedAddressGoesNowhere) {
    EchoTransport transport;
    HttpClient client(transport);
    std::vector<std::string> landed;
    const auto record = [&](const HttpResponse& response) {
        landed.push_back(response.Answered() ? response.body : "refused");
    };
    client.Send(Get("http://127.0.0.1/a"), record);
    client.Send(Get("ftp://127.0.0.1/b"), record);
    client.Send(Get("HTTP://127.0.0.1/c"), record);

    ASSERT_TRUE(client.Finish(std::chrono::steady_clock::now() + 5s));
    EXPECT_EQ(landed, (std::vector<std::string>{"http://127.0.0.1/a", "refused", "http://127.0.0.1/c"}));
    EXPECT_EQ(transport.Asked(), (std::vector<std::string>{"http://127.0.0.1/a", "http://127.0.0.1/c"}));
    EXPECT_TRUE(client.Idle());
}

TEST(HttpClientOrderTest, WithAGameClockAnAnswerLandsOnceItIsDueAndNotBefore) {
    EchoTransport transport;
    double now = 0.0;
    HttpClient client(transport, HttpPacing{[&] { return now; }, 0.1});
    int landed = 0;
    client.Send(Get("http://127.0.0.1/a"), [&](const HttpResponse&) { ++landed; });

    client.Poll();
    EXPECT_EQ(landed, 0);
    // Six frames: 0.1 s of game time summed from frame times, a hair short of it.
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(landed, 0) << "frame " << frame;
        now += 1.0 / 60.0;
        client.Poll();  // waits for an exchange still in progress where there is a worker
    }
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(client.Idle());
}

}  // namespace
}  // namespace plunge
