#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/trace/Trace.h"
#include "support/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace plunge {
namespace {

constexpr int Writes = 200;
constexpr int KillAfter = 120;

// A child writes key after key and reports each one as soon as the write returned; it is killed
// with SIGKILL mid-stream. Every reported write must be in the file; nothing may be half-written.
TEST(PrefsDurability, AKilledWriterLosesNothingItReported) {
    test::TempDir dir;
    const DataDirectory data(dir.Path());
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        Trace trace;
        std::ostringstream err;
        SqlitePreferenceStore store(data, trace, err);
        for (int i = 0; i < Writes; ++i) {
            store.SetInt("key" + std::to_string(i), i);
            store.SetString("text" + std::to_string(i), std::string(1000, 'a' + i % 26));
            const int done = i;
            if (write(pipeFds[1], &done, sizeof done) != sizeof done) _exit(3);
        }
        pause();
        _exit(0);
    }
    close(pipeFds[1]);
    int last = -1;
    int received = 0;
    // A child that stops reporting fails the test after 10 s instead of blocking it.
    pollfd reports{pipeFds[0], POLLIN, 0};
    while (received <= KillAfter && poll(&reports, 1, 10000) == 1 &&
           read(pipeFds[0], &received, sizeof received) == sizeof received) {
        last = received;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not killed: status " << status;
    ASSERT_GE(last, KillAfter);

    Trace trace;
    std::ostringstream err;
    SqlitePreferenceStore store(data, trace, err);
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(store.GetInt("key" + std::to_string(i)), i);
        ASSERT_EQ(store.GetString("text" + std::to_string(i)), std::string(1000, 'a' + i % 26));
    }
    // Whatever the child did after its last report is either whole or absent.
    const std::vector<PrefEntry> entries = store.Entries();
    for (const PrefEntry& entry : entries) {
        if (entry.key.rfind("text", 0) == 0) {
            EXPECT_EQ(std::get<std::string>(entry.value).size(), 1000u);
        }
    }
    EXPECT_TRUE(err.str().empty()) << err.str();
}

}  // namespace
}  // namespace plunge
