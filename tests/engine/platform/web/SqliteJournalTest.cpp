// The browser build copies the data directory to IndexedDB after a write: a commit that returned
// must be in the database file itself, with no side file needed to read it.
#include "engine/platform/sqlite/SqliteDatabase.h"
#include "engine/platform/sqlite/SqliteStatement.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace plunge {
namespace {

TEST(SqliteJournalTest, ACommitIsInTheDatabaseFileAloneWithNothingBeside) {
    test::TempDir dir;
    const std::filesystem::path file = dir.Path() / "prefs.sqlite";
    SqliteDatabase db(file, SqliteDatabase::Mode::ReadWriteCreate);
    {
        // Statements left open would hold the write below in an open transaction.
        SqliteStatement mode = db.Prepare("PRAGMA journal_mode");
        ASSERT_TRUE(mode.Step());
        EXPECT_EQ(mode.ColumnText(0), "delete");
        SqliteStatement sync = db.Prepare("PRAGMA synchronous");
        ASSERT_TRUE(sync.Step());
        EXPECT_EQ(sync.ColumnInt(0), 2);  // FULL
    }

    db.Execute("CREATE TABLE kept (value INTEGER); INSERT INTO kept VALUES (7)");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename(), "prefs.sqlite");
        ++files;
    }
    EXPECT_EQ(files, 1);
    // A copy of that file alone, as IndexedDB keeps it, reads the commit back.
    const std::filesystem::path copy = dir.Path() / "copy.sqlite";
    std::filesystem::copy_file(file, copy);
    SqliteDatabase copied(copy, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement read = copied.Prepare("SELECT value FROM kept");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.ColumnInt(0), 7);
}

}  // namespace
}  // namespace plunge
