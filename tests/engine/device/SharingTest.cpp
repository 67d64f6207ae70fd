/*
 * Checks what a headless build does when the player shares text or a file: the clipboard and files
 * stay in memory for the test to read, and each attempt is reported as a trace event. The
 * fixture's listener copies those events into a list, so a test can compare what was shared with
 * what the trace says of it.
 */
#include "app/TraceJson.h"
#include "engine/device/HeadlessSharing.h"
#include "engine/trace/Trace.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plunge {
namespace {

class SharingTest : public ::testing::Test {
protected:
    SharingTest() {
        // The listener holds this, and _events is declared before _trace so that it is built first
        // and destroyed last. _sharing takes the trace and must come after it.
        _trace.AddListener([this](const TraceEvent& e) { _events.push_back(e); });
    }

    std::vector<TraceEvent> _events;
    Trace _trace;
    HeadlessSharing _sharing{_trace};
};

// Comparing the whole JSON text also proves that the copied string is in no field; just its 17
// bytes are counted.
TEST_F(SharingTest, TheClipboardGetsTheTextAndTheTraceOnlyItsLength) {
    EXPECT_TRUE(_sharing.CopyText("plunge:#dive=AAEC"));
    EXPECT_EQ(_sharing.Clipboard(), "plunge:#dive=AAEC");
    ASSERT_EQ(_events.size(), 1u);
    EXPECT_EQ(_events[0].kind, "share");
    EXPECT_EQ(TraceJson::ToJson(_events[0].fields).dump(), R"({"what":"clipboard","bytes":17,"done":true})");
}

TEST_F(SharingTest, AFileIsHandedOverWithItsNameAndBytes) {
    const std::array<std::uint8_t, 6> bytes = {'G', 'I', 'F', '8', '9', 'a'};
    EXPECT_TRUE(_sharing.OfferFile("plunge-stage-3.gif", "image/gif", bytes));
    ASSERT_EQ(_sharing.Files().size(), 1u);
    EXPECT_EQ(_sharing.Files()[0].name, "plunge-stage-3.gif");
    EXPECT_EQ(_sharing.Files()[0].mimeType, "image/gif");
    EXPECT_EQ(_sharing.Files()[0].bytes, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_EQ(_events.size(), 1u);
    EXPECT_EQ(TraceJson::ToJson(_events[0].fields).dump(),
              R"({"what":"file","name":"plunge-stage-3.gif","bytes":6,"done":true})");
}

// A name is all a file gets: no folder, no hidden file, nothing a shell would read more into.
TEST_F(SharingTest, ANameThatIsMoreThanANameIsRefused) {
    const std::array<std::uint8_t, 1> bytes = {0};
    // In turn: empty, a parent folder, an absolute path, a leading dot, a space and a line break.
    // Each must also leave a message in LastError.
    for (const char* name : {"", "../dive.gif", "/tmp/dive.gif", ".hidden.gif", "dive gif", "a\nb.gif"}) {
        EXPECT_FALSE(_sharing.OfferFile(name, "image/gif", bytes)) << name;
        EXPECT_FALSE(_sharing.LastError().empty()) << name;
    }
    EXPECT_TRUE(_sharing.Files().empty());
    ASSERT_FALSE(_events.empty());
    // A refusal is traced too, with done set to false, and leaves no file behind.
    EXPECT_FALSE(_events.back().fields["done"].Bool());
}

}  // namespace
}  // namespace plunge
