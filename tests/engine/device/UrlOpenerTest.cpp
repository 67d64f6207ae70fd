/*
 * Checks which addresses may be opened and what opening leaves in the trace. A table of cases runs
 * through HttpAddress::IsWebAddress, and two openers are then driven through Open, with a listener
 * collecting their events: the headless one, which reports a web address as not opened, and the
 * SDL one, which is given an address it must refuse.
 */
#include "app/TraceJson.h"
#include "engine/device/HeadlessUrlOpener.h"
#include "engine/http/HttpAddress.h"
#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/trace/Trace.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace plunge {
namespace {

struct AddressCase {
    const char* url;
    bool web;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << '"' << c.url << '"'; }

class UrlAddressTest : public ::testing::TestWithParam<AddressCase> {};

// The scheme is matched without regard to case. The refused cases cover other schemes, an empty
// host (with or without a path after it), a space or line break in the address, and a missing
// scheme.
TEST_P(UrlAddressTest, OnlyHttpAndHttpsWithAHostAreWebAddresses) {
    EXPECT_EQ(HttpAddress::IsWebAddress(GetParam().url), GetParam().web) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(Cases, UrlAddressTest,
                         ::testing::Values(AddressCase{"https://example.com/privacy", true},
                                           AddressCase{"http://example.com", true},
                                           AddressCase{"HTTPS://Example.com/a?b=c", true},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"javascript:alert(1)", false},
                                           AddressCase{"ftp://example.com", false},
                                           AddressCase{"mailto:someone@example.com", false},
                                           AddressCase{"market://details?id=x", false},
                                           AddressCase{"https://", false},
                                           AddressCase{"https:///etc/passwd", false},
                                           AddressCase{"https://example.com/a b", false},
                                           AddressCase{"https://example.com/\n--flag", false},
                                           AddressCase{"example.com", false},
                                           AddressCase{"", false}),
                         [](const auto& info) {
                             // A test name may hold only letters and digits and must be unique, so
                             // the URL cannot serve. The outcome and the index do: the first case
                             // is Opened0 and the file address Refused3.
                             return std::string(info.param.web ? "Opened" : "Refused") + std::to_string(info.index);
                         });

class UrlOpenerTest : public ::testing::Test {
protected:
    UrlOpenerTest() {
        // The listener writes to _events, which is declared before _trace and so outlives it.
        _trace.AddListener([this](const TraceEvent& e) { _events.push_back(e); });
    }

    std::vector<TraceEvent> _events;
    Trace _trace;
};

// False with an empty LastError means nothing was opened but nothing went wrong either; a refusal
// sets a message, as the next test shows.
TEST_F(UrlOpenerTest, HeadlessTracesTheAddressAndOpensNothing) {
    HeadlessUrlOpener opener(_trace);
    EXPECT_FALSE(opener.Open("https://example.com/privacy"));
    ASSERT_EQ(_events.size(), 1u);
    EXPECT_EQ(_events[0].kind, "open_url");
    EXPECT_EQ(TraceJson::ToJson(_events[0].fields).dump(), R"({"url":"https://example.com/privacy","opened":false})");
    EXPECT_TRUE(opener.LastError().empty());
}

// Refused before the desktop is asked, so this never starts a browser.
TEST_F(UrlOpenerTest, OtherSchemesAreRefusedAndTraced) {
    SdlUrlOpener opener(_trace);
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    ASSERT_EQ(_events.size(), 1u);
    EXPECT_EQ(_events[0].kind, "open_url");
    EXPECT_EQ(_events[0].fields["url"].Text(), "file:///etc/passwd");
    EXPECT_FALSE(_events[0].fields["opened"].Bool());
    EXPECT_NE(opener.LastError().find("http"), std::string::npos);
    // The caller and the trace get the same text, and it names http so that the reader learns
    // which schemes are accepted.
    EXPECT_EQ(_events[0].fields["error"].Text(), opener.LastError());
}

}  // namespace
}  // namespace plunge
