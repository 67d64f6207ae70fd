/*
 * Opens SqlitePreferenceStore on damaged, blocked, read-only and full storage, and checks which
 * values survive and what is reported. Most tests first build a file with a store in an inner
 * scope, spoil it once that store is closed, clear err, and open a second store whose single
 * report line is then examined. Damage leads to a copy moved aside and a fresh file that begins
 * with the rows still readable. When writing fails, the store answers from changes held in memory,
 * and a further store on the same path shows what the file really contains.
 */
#include "engine/io/CorruptFile.h"
#include "engine/platform/sqlite/SqliteDatabase.h"
#include "engine/platform/sqlite/SqliteError.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/trace/Trace.h"
#include "support/CorruptCopies.h"
#include "support/ReadOnlyDirectory.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sstream>

namespace plunge {
namespace {

// Reads in binary so that contents can be compared byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

class PrefsRecoveryTest : public ::testing::Test {
public:
    std::vector<std::string> logs;
    Trace trace;
    std::ostringstream err;
    test::TempDir dir;
    // Initialized from dir, as is file, so both must stay declared after it.
    DataDirectory data{dir.Path()};
    // Has to be the name the store uses inside data, because tests damage this path and then open
    // the store through data.
    std::filesystem::path file = dir.Path() / "prefs.sqlite";

    void SetUp() override {
        trace.AddListener([this](const TraceEvent& e) {
            if (e.kind == "log") logs.push_back(e.fields["message"].Text());
        });
    }
    std::vector<std::filesystem::path> CorruptCopies() const { return test::CorruptCopies(dir.Path(), "prefs.sqlite"); }
    // The connection closes on return, so the store under test meets a finished file.
    void MakeSqliteFile(const std::string& sql) {
        SqliteDatabase db(file, SqliteDatabase::Mode::ReadWriteCreate);
        db.Execute(sql);
    }
};

// What the damaged file is, and what the one report line must mention.
struct Damage {
    // Used as the test's name, so it must be made of letters, digits or underscores.
    std::string name;
    std::function<void(PrefsRecoveryTest&)> make;
};

class PrefsCorruptFile : public PrefsRecoveryTest, public ::testing::WithParamInterface<int> {};

// Tests refer to these entries by index, so the number of entries and the range given at the
// instantiation have to change together.
const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"GarbageBytes", [](PrefsRecoveryTest& t) { std::ofstream(t.file, std::ios::binary) << std::string(3000, '\x7f') << "not sqlite"; }},
        {"WrongTable", [](PrefsRecoveryTest& t) { t.MakeSqliteFile("CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"WrongColumns", [](PrefsRecoveryTest& t) { t.MakeSqliteFile("CREATE TABLE prefs (k TEXT, v TEXT)"); }},
        {"TruncatedStore", [](PrefsRecoveryTest& t) {
             {
                 // The inner scope closes the store before its file is cut. The 300 values of 200
                 // bytes make 60000 bytes, at least 15 pages of 4096, so a cut to three pages
                 // (12288 bytes) is sure to lose rows.
                 SqlitePreferenceStore store(t.data, t.trace, t.err);
                 for (int i = 0; i < 300; ++i) store.SetString("k" + std::to_string(i), std::string(200, 'x'));
             }
             std::filesystem::resize_file(t.file, 4096 * 3);
         }},
    };
    return damages;
}

TEST_P(PrefsCorruptFile, IsMovedAsideReportedOnceAndAFreshStoreBegins) {
    Damages()[GetParam()].make(*this);
    // Making the damage can run a store on the same err and trace, so both are emptied to count
    // just the reports of the opening below.
    err.str("");
    logs.clear();
    // Has to be read before the store opens, since opening moves the file away.
    const std::string damaged = ReadFile(file);

    SqlitePreferenceStore store(data, trace, err);
    const auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), damaged) << "the damaged file is kept as it was";
    // prefs.sqlite.corrupt-YYYYMMDD-HHMMSS
    EXPECT_EQ(copies[0].filename().string().size(), std::string("prefs.sqlite.corrupt-20240101-120000").size());
    EXPECT_EQ(Lines(err.str()), 1u) << err.str();
    EXPECT_NE(err.str().find("prefs.sqlite"), std::string::npos) << err.str();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0] + "\n", err.str());

    // What survived is said; the garbage kinds keep nothing.
    EXPECT_NE(err.str().find(store.HasKey("k0") ? ", keeping k0" : "; nothing in it could be read back"), std::string::npos)
        << err.str();
    if (store.HasKey("k0")) {
        EXPECT_EQ(store.GetString("k0"), std::string(200, 'x'));
    }
    store.SetInt("currentStage", 4);
    // Opening the new file again must add no second line to err, which shows that the replacement
    // is itself accepted as a preference store.
    SqlitePreferenceStore again(data, trace, err);
    EXPECT_EQ(again.GetInt("currentStage"), 4);
    EXPECT_EQ(Lines(err.str()), 1u) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsCorruptFile, ::testing::Range(0, 4),
                         [](const auto& info) { return Damages()[info.param].name; });

// The pair holds the suffix of the side file and what stands in its place: true for a directory,
// false for a link to nothing.
class PrefsBlockedSideFile : public PrefsRecoveryTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(PrefsBlockedSideFile, IsMovedAsideWithTheStoreWhoseValuesBeginTheFreshOne) {
    const auto [suffix, directory] = GetParam();
    {
        SqlitePreferenceStore store(data, trace, err);
        store.SetInt("currentStage", 5);
    }
    // The obstacle is put in place after the first store has closed, so it is the next opening
    // that runs into it.
    const std::filesystem::path side = file.string() + suffix;
    if (directory) std::filesystem::create_directory(side);
    else std::filesystem::create_symlink("gone/side", side);
    err.str("");

    SqlitePreferenceStore store(data, trace, err);
    EXPECT_EQ(store.GetInt("currentStage"), 5);
    store.SetInt("isShowCount", 1);
    // Shows that the write reached the fresh file; a held write would also be readable through the
    // store.
    EXPECT_FALSE(store.HasPendingWrites()) << err.str();
    EXPECT_EQ(BlockedPath(file), "");
    ASSERT_EQ(Lines(err.str()), 1u) << err.str();
    // For "-wal" and a directory the text looked for is "(prefs.sqlite-wal is a directory)".
    EXPECT_NE(err.str().find(std::string("(prefs.sqlite") + suffix + (directory ? " is a directory)" : " is a link to nothing)")),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("keeping currentStage"), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsBlockedSideFile,
                         ::testing::Values(std::pair{"-wal", true}, std::pair{"-wal", false}, std::pair{"-shm", true},
                                           std::pair{"-shm", false}),
                         [](const auto& info) {
                             // Adding 1 to the pointer skips the dash, which a test name may not
                             // contain: "-wal" with true becomes walIsDirectory.
                             return std::string(info.param.first + 1) + (info.param.second ? "IsDirectory" : "IsDanglingLink");
                         });

TEST_F(PrefsRecoveryTest, TheRowsThatSurviveADamagedPageBeginTheFreshStoreAndAreNamed) {
    {
        SqlitePreferenceStore store(data, trace, err);
        store.SetInt("currentStage", 12);
        store.SetBool("disabledSound", true);
        store.SetString("userKey", "groupA");
        // The 80 fillers take 16000 bytes, at least four pages of 4096, and so push the first keys
        // and isShowCount into different leaves. With the four other keys the store has 84
        // entries.
        for (int i = 0; i < 80; ++i) store.SetString("filler" + std::to_string(i), std::string(200, 'x'));
        store.SetInt("isShowCount", 4);
    }
    std::vector<long long> leaves;
    {
        SqliteDatabase db(file, SqliteDatabase::Mode::ReadOnly);
        // dbstat is SQLite's virtual table of page usage and is there only if the library was
        // built with it. Filtering on the name leaves out the pages of any index.
        auto select = db.Prepare("SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY pageno");
        while (select.Step()) leaves.push_back(select.ColumnInt(0));
    }
    // With three leaves the one damaged is index 3 / 2 = 1, which has a neighbour on each side.
    // With two, the damage would hit the last.
    ASSERT_GE(leaves.size(), 3u);
    {
        // A leaf in the middle of the table: rows before it and after it are still there.
        std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
        // Page numbers start at 1, so page n begins at (n - 1) * 4096; page 5, for example, at
        // byte 16384.
        bytes.seekp((leaves[leaves.size() / 2] - 1) * 4096);
        bytes << std::string(4096, '\x5a');
    }
    err.str("");
    logs.clear();

    SqlitePreferenceStore store(data, trace, err);
    ASSERT_EQ(CorruptCopies().size(), 1u);
    EXPECT_EQ(store.GetInt("currentStage"), 12);
    EXPECT_TRUE(store.GetBool("disabledSound"));
    EXPECT_EQ(store.GetString("userKey"), "groupA");
    EXPECT_EQ(store.GetInt("isShowCount"), 4) << "read backward from the end, past the damage";
    const size_t kept = store.Entries().size();
    EXPECT_LT(kept, 84u) << "the damaged page's rows are gone";
    // A 4096-byte page has room for at most 20 filler values of 200 bytes, so even if the four
    // other keys went with them 60 rows would remain. The bound of 40 leaves slack.
    EXPECT_GT(kept, 40u);
    ASSERT_EQ(Lines(err.str()), 1u) << err.str();
    EXPECT_NE(err.str().find("prefs: " + file.string() + " is not a preference store"), std::string::npos) << err.str();
    // The names do not follow the order of writing: userKey was written before filler0 but is not
    // listed before it.
    EXPECT_NE(err.str().find(", keeping currentStage, disabledSound, filler0, "), std::string::npos) << err.str();
    // Ten keys are named and the rest are counted, so 70 kept rows would read " and 60 more".
    EXPECT_NE(err.str().find(" and " + std::to_string(kept - 10) + " more"), std::string::npos) << err.str();
    EXPECT_EQ(SqlitePreferenceStore(data, trace, err).GetInt("currentStage"), 12) << "written to the fresh file";
}

TEST_F(PrefsRecoveryTest, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    // This makes a file of zero bytes, which SQLite takes for an empty database.
    std::ofstream(file).close();
    SqlitePreferenceStore store(data, trace, err);
    EXPECT_FALSE(store.HasKey("disabledSound"));
    EXPECT_TRUE(store.Entries().empty());
    store.SetBool("disabledSound", true);
    EXPECT_TRUE(SqlitePreferenceStore(data, trace, err).GetBool("disabledSound"));
    EXPECT_TRUE(CorruptCopies().empty());
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_F(PrefsRecoveryTest, ABlockedDirectoryKeepsPlayGoingAndIsWrittenLater) {
    // Root ignores permissions, so a plain file where the directory should be is the real obstacle.
    const DataDirectory blocked(dir.Path() / "blocked");
    std::ofstream(blocked.Path()) << "in the way";
    SqlitePreferenceStore store(blocked, trace, err);
    store.SetInt("currentStage", 1);
    store.SetInt("currentStage", 2);
    store.SetString("userKey", "groupA");
    store.SetBool("disabledHaptic", true);
    store.DeleteKey("disabledHaptic");
    EXPECT_EQ(store.GetInt("currentStage"), 2);
    EXPECT_EQ(store.GetString("userKey"), "groupA");
    EXPECT_FALSE(store.HasKey("disabledHaptic"));
    // Held changes are merged per key: the two writes to currentStage count once, and the deleted
    // disabledHaptic not at all.
    EXPECT_EQ(store.Entries().size(), 2u);
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_EQ(Lines(err.str()), 1u) << "reported once: " << err.str();
    EXPECT_NE(err.str().find("blocked"), std::string::npos) << err.str();

    std::filesystem::remove(blocked.Path());
    // Once the obstacle is gone, the next write carries all held changes with it, without a call
    // to Flush.
    store.SetInt("isShowCount", 1);
    EXPECT_FALSE(store.HasPendingWrites());
    SqlitePreferenceStore again(blocked, trace, err);
    EXPECT_EQ(again.GetInt("currentStage"), 2);
    EXPECT_EQ(again.GetString("userKey"), "groupA");
    EXPECT_EQ(again.GetInt("isShowCount"), 1);
    EXPECT_FALSE(again.HasKey("disabledHaptic"));
}

TEST_F(PrefsRecoveryTest, AReadOnlyDirectoryIsReadAndTheSessionsWritesStayInMemory) {
    {
        SqlitePreferenceStore store(data, trace, err);
        store.SetInt("currentStage", 7);
        store.SetBool("disabledSound", true);
    }
    // The callback has its own trace and err stream and hands back all it saw as one string, so
    // the checks can be made out here.
    const std::string seen = test::InReadOnlyDirectory(dir.Path(), [this] {
        Trace childTrace;
        std::ostringstream childErr;
        SqlitePreferenceStore store(data, childTrace, childErr);
        std::string text = std::to_string(store.GetInt("currentStage")) + (store.GetBool("disabledSound") ? " quiet\n" : "\n");
        store.SetInt("currentStage", 8);
        store.SetInt("isShowCount", 1);
        text += std::to_string(store.GetInt("currentStage")) + (store.HasPendingWrites() ? " held\n" : "\n");
        return text + childErr.str();
    });
    const std::string said = "prefs: " + file.string() + " cannot be written (";
    // The first 15 characters are the callback's own two lines: 8 for "7 quiet" and 7 for "8
    // held", newlines included.
    ASSERT_EQ(seen.substr(0, 15), "7 quiet\n8 held\n") << seen;
    // Two lines come from the callback and one from the store, although two writes were refused.
    EXPECT_EQ(Lines(seen), 3u) << "said once: " << seen;
    EXPECT_NE(seen.find(said), std::string::npos) << seen;
    EXPECT_NE(seen.find("its values are read, but no change will be saved"), std::string::npos) << seen;
    // The 8 lived in the memory of the other store and ended with it; the file still has 7.
    EXPECT_EQ(SqlitePreferenceStore(data, trace, err).GetInt("currentStage"), 7);
}

TEST_F(PrefsRecoveryTest, AFullDiskHoldsWritesOverTheFileUntilAFlush) {
    SqlitePreferenceStore store(data, trace, err);
    store.SetInt("currentStage", 3);
    store.SetString("userKey", "default");
    store.SetBool("disabledSound", true);
    bool full = true;
    // The hook reads the flag by reference, so setting full to false further down ends the failure
    // without installing another hook.
    store.SetWriteHook([&] {
        if (full) throw SqliteError(SQLITE_FULL, "database or disk is full");
    });

    store.SetInt("currentStage", 4);
    store.DeleteKey("userKey");
    EXPECT_EQ(store.GetInt("currentStage"), 4);
    EXPECT_FALSE(store.HasKey("userKey"));
    EXPECT_TRUE(store.GetBool("disabledSound")) << "untouched keys still read from the file";
    // This second store has no hook and no held changes, so it answers from the file alone.
    EXPECT_EQ(SqlitePreferenceStore(data, trace, err).GetInt("currentStage"), 3) << "the file kept its last good state";
    // A held DeleteAll must also hide rows that are still in the file: disabledSound reads false
    // below although its row has not been removed yet.
    store.DeleteAll();
    store.SetInt("rvShowCount", 9);
    EXPECT_FALSE(store.GetBool("disabledSound"));
    EXPECT_EQ(store.Entries().size(), 1u);
    EXPECT_FALSE(store.Flush());
    // Four changes and one Flush have failed by now, and together they gave a single line.
    EXPECT_EQ(Lines(err.str()), 1u) << err.str();
    EXPECT_NE(err.str().find("full"), std::string::npos) << err.str();

    full = false;
    EXPECT_TRUE(store.Flush());
    SqlitePreferenceStore again(data, trace, err);
    // The flush has to apply the held DeleteAll before the later SetInt. In the other order
    // rvShowCount would be gone too, and without the deletion the old keys would still be here.
    ASSERT_EQ(again.Entries().size(), 1u);
    EXPECT_EQ(again.GetInt("rvShowCount"), 9);
    EXPECT_NE(logs.back().find("written again"), std::string::npos) << logs.back();
}

}  // namespace
}  // namespace plunge
