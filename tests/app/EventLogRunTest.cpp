#include "support/PlungeProcess.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace plunge {
namespace {

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// The real binary: a log that something else blocks is moved aside, and the session's events
// land in a fresh one.
TEST(EventLogRun, ASideFileInTheWayIsSaidOnceAndTheSessionsEventsAreKept) {
    test::TempDir dir;
    const auto run = [&](const std::vector<std::string>& arguments) { return test::RunPlungeProcess(arguments, dir.Path()); };
    ASSERT_EQ(run({"--headless", "--data-dir", "data"}).exit, 0);
    const size_t firstRun = Lines(run({"--data-dir", "data", "events"}).out);
    ASSERT_GT(firstRun, 0u);
    // The reader's empty log goes first; a directory takes its place.
    const auto wal = dir.Path() / "data" / "events.sqlite-wal";
    std::filesystem::remove(wal);
    std::filesystem::create_directory(wal);

    const auto second = run({"--headless", "--data-dir", "data"});
    ASSERT_EQ(second.exit, 0) << second.err;
    // The file as given, once.
    EXPECT_EQ(second.err.rfind("analytics: data/events.sqlite is not an event log (events.sqlite-wal is a directory); "
                               "moved it to events.sqlite.corrupt-",
                               0),
              0u)
        << second.err;
    EXPECT_EQ(Lines(second.err), 1u) << second.err;
    EXPECT_EQ(Lines(run({"--data-dir", "data", "events"}).out), firstRun) << "the second session's events, all of them";
}

}  // namespace
}  // namespace plunge
