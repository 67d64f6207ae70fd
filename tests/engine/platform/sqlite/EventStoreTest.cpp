/*
 * Gives EventStore damaged files and failing disks, and checks what reaches the file, what stays
 * in memory and what is reported. The fixture gathers reports in two places, the err stream and
 * the trace's log events, and reads the file back through a separate EventLog. Damage must end in
 * a copy moved aside and a fresh log; a failed write must leave the file where it is and hold the
 * events until a later write succeeds. In the disk tests the FailingWritesVfs is declared before
 * the store, so it outlives it.
 */
#include "engine/io/CorruptFile.h"
#include "engine/platform/sqlite/EventStore.h"
#include "engine/platform/sqlite/SqliteDatabase.h"
#include "engine/trace/Trace.h"
#include "support/CorruptCopies.h"
#include "support/FailingWritesVfs.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>

namespace plunge {
namespace {

// SQLite's default page size. Pages are numbered from 1, so this is also the offset at which page
// 2 starts.
constexpr long long kPageSize = 4096;

AnalyticsEvent Event(const std::string& id) {
    AnalyticsEvent event;
    event.id = id;
    event.name = "GameTry";
    event.params = {{"Stage", "3"}};
    event.session = "s";
    return event;
}

// Counts newlines, so a report is counted once its line is ended; text without a newline gives 0.
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

class EventStoreTest : public ::testing::Test {
public:
    void SetUp() override {
        trace.AddListener([this](const TraceEvent& e) {
            if (e.kind == "log") logs.push_back(e.fields["message"].Text());
        });
    }
    // Opens the log anew on each call, so it shows what has reached the file and not what a store
    // still holds in memory.
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const AnalyticsEvent& event : EventLog::OpenForReading(file)->Since(0)) ids.push_back(event.id);
        return ids;
    }
    // The log closes when this returns, so the damage that follows is done to a file this helper
    // no longer has open. The old- prefix keeps these rows apart from the events a test adds
    // later.
    void WriteLog(int events) {
        EventLog log = EventLog::OpenForWriting(file);
        for (int i = 0; i < events; ++i) log.Append(Event("old-" + std::to_string(i)));
    }
    std::string Side(const char* suffix) const { return file.string() + suffix; }

    test::TempDir dir;
    // Initialized from dir, so it has to stay declared after it.
    std::filesystem::path file = dir.Path() / EventLog::kFileName;
    Trace trace;
    std::vector<std::string> logs;
    std::ostringstream err;
};

// One way to spoil the log before a store opens it. The name becomes part of the test's name, so
// it must be made of letters, digits or underscores.
struct Damage {
    std::string name;
    std::function<void(EventStoreTest&)> make;
};

class EventStoreDamage : public EventStoreTest, public ::testing::WithParamInterface<int> {
public:
    static const std::vector<Damage>& Damages();
};

// The list is a local static built on first call, so the name generator of the test suite can use
// it without depending on the initialization order of globals.
const std::vector<Damage>& EventStoreDamage::Damages() {
    static const std::vector<Damage> damages = {
        {"DamagedPage", [](EventStoreTest& t) {
             t.WriteLog(200);
             // Page 1 (the schema) stays; the table's pages behind it are garbage.
             std::fstream bytes(t.file, std::ios::binary | std::ios::in | std::ios::out);
             // Opening with in and out together does not truncate. A file of n bytes gets n - 4096
             // bytes of filler from offset 4096 on, so its length stays the same.
             bytes.seekp(kPageSize);
             bytes << std::string(static_cast<size_t>(std::filesystem::file_size(t.file) - kPageSize), '\x7f');
         }},
        {"OtherSchema", [](EventStoreTest& t) {
             SqliteDatabase(t.file, SqliteDatabase::Mode::ReadWriteCreate).Execute("CREATE TABLE events (what TEXT)");
         }},
        {"FileIsDirectory", [](EventStoreTest& t) { std::filesystem::create_directory(t.file); }},
        {"FileIsDanglingLink", [](EventStoreTest& t) { std::filesystem::create_symlink("gone/events.sqlite", t.file); }},
        {"WalIsDirectory", [](EventStoreTest& t) {
             t.WriteLog(1);
             std::filesystem::create_directory(t.Side("-wal"));
         }},
        {"WalIsDanglingLink", [](EventStoreTest& t) {
             t.WriteLog(1);
             std::filesystem::create_symlink("gone/wal", t.Side("-wal"));
         }},
        {"ShmIsDirectory", [](EventStoreTest& t) {
             t.WriteLog(1);
             std::filesystem::create_directory(t.Side("-shm"));
         }},
        {"ShmIsDanglingLink", [](EventStoreTest& t) {
             t.WriteLog(1);
             std::filesystem::create_symlink("gone/shm", t.Side("-shm"));
         }},
    };
    return damages;
}

TEST_P(EventStoreDamage, IsMovedAsideSaidOnceAndAFreshLogKeepsTheEvents) {
    Damages()[GetParam()].make(*this);
    {
        EventStore store(file, trace, &err);
        EXPECT_TRUE(store.Add(Event("new-1")));
        EXPECT_TRUE(store.Add(Event("new-2")));
        EXPECT_EQ(store.HeldCount(), 0u);
    }
    EXPECT_EQ(Ids(), (std::vector<std::string>{"new-1", "new-2"}));
    // The file goes aside with its side files, so nothing is left in the way of the fresh one.
    const auto copies = test::CorruptCopies(dir.Path(), EventLog::kFileName);
    // A damaged log may leave up to three copies, as the -wal and -shm files move too. Just one of
    // them may be the main file, however many side files came along.
    const auto isMainCopy = [](const std::filesystem::path& copy) {
        const std::string name = copy.filename().string();
        return !name.ends_with("-wal") && !name.ends_with("-shm");
    };
    EXPECT_EQ(std::count_if(copies.begin(), copies.end(), isMainCopy), 1) << copies.size();
    EXPECT_EQ(BlockedPath(file), "");
    ASSERT_EQ(Lines(err.str()), 1u) << err.str();
    EXPECT_NE(err.str().find(file.string() + " is not an event log"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("moved it to events.sqlite.corrupt-"), std::string::npos) << err.str();
    ASSERT_EQ(logs.size(), 1u);
    // The trace gets the same text as err, without the closing newline.
    EXPECT_EQ(logs[0] + "\n", err.str());
}

// The parameter is an index into Damages, whose eight entries are 0 to 7. An entry added there is
// not run until the upper bound here grows as well.
INSTANTIATE_TEST_SUITE_P(Kinds, EventStoreDamage, ::testing::Range(0, 8),
                         [](const auto& info) { return EventStoreDamage::Damages()[info.param].name; });

TEST_F(EventStoreTest, ATableOfAnotherSchemaPutInPlaceWhileRunningIsMovedAside) {
    EventStore store(file, trace, &err);
    ASSERT_TRUE(store.Add(Event("before")));
    // The temporary connection closes at the end of this statement, before the store's next Add.
    // The row "before" goes with the dropped table, which is why "after" is the sole id expected
    // below.
    SqliteDatabase(file, SqliteDatabase::Mode::ReadWrite).Execute("DROP TABLE events; CREATE TABLE events (what TEXT)");
    EXPECT_TRUE(store.Add(Event("after")));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"after"}));
    EXPECT_EQ(test::CorruptCopies(dir.Path(), EventLog::kFileName).size(), 1u);
    EXPECT_EQ(Lines(err.str()), 1u) << err.str();
}

class EventStoreFailingDisk : public EventStoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(EventStoreFailingDisk, KeepsEventsInMemoryAndWritesThemWhenTheDiskTakesThemAgain) {
    test::FailingWritesVfs disk;
    EventStore store(file, trace, &err);
    ASSERT_TRUE(store.Add(Event("1")));
    disk.Fail(GetParam());
    // False means the event did not reach the file. It is still taken and held, as HeldCount
    // shows.
    EXPECT_FALSE(store.Add(Event("2")));
    EXPECT_FALSE(store.Add(Event("3")));
    EXPECT_EQ(store.HeldCount(), 2u);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"1"}));
    ASSERT_EQ(Lines(err.str()), 1u) << "said once: " << err.str();
    EXPECT_NE(err.str().find("cannot write " + file.string()), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("keeping up to 4096 new events in memory"), std::string::npos) << err.str();

    disk.Fail(0);
    // One successful Add also writes the backlog, and ahead of its own event: 2 and 3 go in before
    // 4, so the file keeps the order of the calls.
    EXPECT_TRUE(store.Add(Event("4")));
    EXPECT_EQ(store.HeldCount(), 0u);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_NE(logs.back().find("can be written again"), std::string::npos) << logs.back();
    EXPECT_TRUE(test::CorruptCopies(dir.Path(), EventLog::kFileName).empty()) << "a full disk is not damage";
}

// Any code other than SQLITE_FULL is named WriteError, so a third code needs a name of its own or
// two tests would share one.
INSTANTIATE_TEST_SUITE_P(Codes, EventStoreFailingDisk, ::testing::Values(SQLITE_FULL, SQLITE_IOERR_WRITE),
                         [](const auto& info) { return info.param == SQLITE_FULL ? "Full" : "WriteError"; });

TEST_F(EventStoreTest, PastTheBoundTheOldestHeldEventsAreDroppedAndThatIsSaidOnce) {
    test::FailingWritesVfs disk;
    EventStore store(file, trace, &err);
    disk.Fail(SQLITE_FULL);
    const int extra = 5;
    // For a limit of 4096 the ids run from 0 to 4100. The first five, 0 to 4, are dropped to make
    // room, so the oldest one left is 5.
    for (int i = 0; i < static_cast<int>(EventStore::kHeldLimit) + extra; ++i) store.Add(Event(std::to_string(i)));
    EXPECT_EQ(store.HeldCount(), EventStore::kHeldLimit);
    // One line says that events are being held and one that the oldest are being dropped; the five
    // drops share the second.
    EXPECT_EQ(Lines(err.str()), 2u) << err.str();
    EXPECT_NE(err.str().find("dropping the oldest"), std::string::npos) << err.str();

    disk.Fail(0);
    EXPECT_TRUE(store.Flush());
    const std::vector<std::string> ids = Ids();
    ASSERT_EQ(ids.size(), EventStore::kHeldLimit);
    EXPECT_EQ(ids.front(), std::to_string(extra));
}

TEST_F(EventStoreTest, WhatIsStillHeldAtTheEndIsTriedOnceMoreAndTheLossIsSaid) {
    test::FailingWritesVfs disk;
    {
        EventStore store(file, trace, &err);
        disk.Fail(SQLITE_FULL);
        store.Add(Event("a"));
        store.Add(Event("b"));
    }
    EXPECT_NE(err.str().find("2 events kept in memory could not be written"), std::string::npos) << err.str();
    {
        EventStore store(file, trace, &err);
        store.Add(Event("c"));
        // The disk recovers before the store goes out of scope, so the last attempt in its
        // destructor writes "c". The events "a" and "b" were lost with the first store and do not
        // come back.
        disk.Fail(0);
    }
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c"}));
}

}  // namespace
}  // namespace plunge
