/*
 * Exercises the thin SQLite wrapper directly: binding and reading values, transactions bound to a
 * scope, and the errors it throws. Each test works on a file in its own temporary directory.
 * Failures arrive as SqliteError, whose IsCorruption tells a damaged file from an ordinary SQL
 * mistake.
 */
#include "engine/platform/sqlite/SqliteDatabase.h"
#include "engine/platform/sqlite/SqliteError.h"
#include "engine/platform/sqlite/SqliteTransaction.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace plunge {
namespace {

// The wrapper under the preference store and the event log.
class SqliteTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir.Path() / "test.sqlite";
};

TEST_F(SqliteTest, BoundTextComesBackByteForByte) {
    SqliteDatabase db(file, SqliteDatabase::Mode::ReadWriteCreate);
    // Column v has no declared type, so SQLite stores each value with the type it was bound with:
    // integer, real or null.
    db.Execute("CREATE TABLE t (k TEXT PRIMARY KEY, v)");
    // The nul is appended as a char of its own, because a literal turned into std::string ends at
    // its first nul. Code that measured the text with strlen would lose "after nul".
    const std::string awkward = std::string("it's \"quoted\"; DROP TABLE t; --\n") + '\0' + "after nul";
    db.Prepare("INSERT INTO t VALUES (?1, ?2)").Bind(1, awkward).Bind(2, 42LL).Run();
    db.Prepare("INSERT INTO t VALUES (?1, ?2)").Bind(1, std::string_view("r")).Bind(2, 2.5).Run();
    db.Prepare("INSERT INTO t VALUES (?1, ?2)").Bind(1, std::string_view("n")).BindNull(2).Run();

    auto select = db.Prepare("SELECT v FROM t WHERE k = ?1");
    ASSERT_TRUE(select.Bind(1, awkward).Step());
    EXPECT_EQ(select.ColumnType(0), SqliteColumnType::Integer);
    EXPECT_EQ(select.ColumnInt(0), 42);
    EXPECT_FALSE(select.Step());
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so each
    // lookup needs this first.
    select.Reset();
    ASSERT_TRUE(select.Bind(1, std::string_view("r")).Step());
    EXPECT_DOUBLE_EQ(select.ColumnDouble(0), 2.5);
    select.Reset();
    ASSERT_TRUE(select.Bind(1, std::string_view("n")).Step());
    EXPECT_EQ(select.ColumnType(0), SqliteColumnType::Null);

    // The lookup goes by value this time, so the key itself is read back from the table, not just
    // matched against.
    auto keys = db.Prepare("SELECT k FROM t WHERE v = 42");
    ASSERT_TRUE(keys.Step());
    EXPECT_EQ(keys.ColumnText(0), awkward);
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted) {
    SqliteDatabase db(file, SqliteDatabase::Mode::ReadWriteCreate);
    db.Execute("CREATE TABLE t (v INTEGER)");
    {
        SqliteTransaction transaction(db);
        db.Execute("INSERT INTO t VALUES (1)");
    }
    {
        SqliteTransaction transaction(db);
        db.Execute("INSERT INTO t VALUES (2)");
        transaction.Commit();
    }
    // Joins all rows into one text. Had the first insert survived, this would be "1,2" and not
    // "2".
    auto all = db.Prepare("SELECT group_concat(v) FROM t");
    ASSERT_TRUE(all.Step());
    EXPECT_EQ(all.ColumnText(0), "2");
}

TEST_F(SqliteTest, ErrorsNameTheFileAndTheProblem) {
    SqliteDatabase db(file, SqliteDatabase::Mode::ReadWriteCreate);
    try {
        db.Execute("SELECT * FROM missing_table");
        FAIL() << "no error";
    } catch (const SqliteError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("missing_table"), std::string::npos) << message;
        EXPECT_FALSE(error.IsCorruption());
    }
}

TEST_F(SqliteTest, OpeningWithoutCreateNeedsTheFile) {
    EXPECT_THROW(SqliteDatabase(file, SqliteDatabase::Mode::ReadWrite), SqliteError);
    // A failed open must not leave an empty file behind, as that would pass for an empty database
    // the next time.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SqliteTest, GarbageIsReportedAsCorruption) {
    std::ofstream(file) << std::string(4096, 'x');
    try {
        SqliteDatabase db(file, SqliteDatabase::Mode::ReadWrite);
        // SQLite reads the file lazily, so opening garbage may succeed and the first query be what
        // fails. Both stand inside the try for that reason.
        db.Execute("SELECT * FROM sqlite_master");
        FAIL() << "no error";
    } catch (const SqliteError& error) {
        EXPECT_TRUE(error.IsCorruption()) << error.what();
    }
}

}  // namespace
}  // namespace plunge
