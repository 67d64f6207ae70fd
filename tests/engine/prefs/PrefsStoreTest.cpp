/*
 * Runs one set of preference tests against the SQLite store and the in-memory store, so that the
 * two can't drift apart. A test writes through the store, calls Reopened, and reads through the
 * reference it returns; for SQLite that is a new store on the same folder, so the values must have
 * reached the disk. Writes are also reported to the trace, whose events the fixture collects. A
 * last test, for SQLite alone, checks that reading makes no file.
 */
#include "app/TraceJson.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/trace/Trace.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace plunge {
namespace {

// Both backends must answer alike: the SQLite one (reopened, to read from the file) and the twin.
class PrefsStoreTest : public ::testing::TestWithParam<bool> {
protected:
    std::vector<TraceEvent> events;
    Trace trace;
    std::ostringstream err;
    test::TempDir dir;
    // Make uses dir, trace and err, so this member must stay declared below them: members are
    // initialised in the order of declaration.
    std::unique_ptr<PreferenceStore> store = Make();

    void SetUp() override {
        trace.AddListener([this](const TraceEvent& e) { events.push_back(e); });
    }
    bool Sqlite() const { return GetParam(); }
    std::unique_ptr<PreferenceStore> Make() {
        if (Sqlite()) return std::make_unique<SqlitePreferenceStore>(DataDirectory(dir.Path() / "data"), trace, err);
        return std::make_unique<MemoryPreferenceStore>(&trace);
    }
    // What a restart sees; the twin has no file, so it is itself.
    PreferenceStore& Reopened() {
        // Make opens the new store before the assignment destroys the old one, so both are briefly
        // open on the same folder. References to the old store are dangling afterwards.
        if (Sqlite()) store = Make();
        return *store;
    }
};

TEST_P(PrefsStoreTest, EachTypeRoundTrips) {
    // Built in pieces because a plain literal with a NUL inside would be cut off there when
    // converted to std::string.
    const std::string nul = std::string("a") + '\0' + "b";
    // The edges of int, empty and non-ASCII text, SQL quoting and an embedded NUL, each of which
    // must survive as key or value. The lowest int is written as a subtraction because 2147483648
    // doesn't fit an int literal.
    const std::vector<PrefEntry> cases = {
        {"currentStage", 5},
        {"negative", -2147483647 - 1},
        {"max", 2147483647},
        {"disabledSound", true},
        {"disabledHaptic", false},
        {"userKey", std::string("default")},
        {"empty text", std::string()},
        {"", std::string("the empty key")},
        {"it's; DROP TABLE prefs; --", std::string("quote ' and \" and \n newline")},
        {"ключ 🐟", std::string("значение 🐟")},
        {nul, nul},
    };
    for (const PrefEntry& c : cases) store->Set(c.key, c.value);
    PreferenceStore& again = Reopened();
    for (const PrefEntry& c : cases) {
        EXPECT_TRUE(again.HasKey(c.key)) << c.key;
        EXPECT_EQ(again.Get(c.key), std::optional<PrefValue>(c.value)) << c.key;
    }
    EXPECT_EQ(again.GetInt("currentStage"), 5);
    EXPECT_EQ(again.GetBool("disabledSound"), true);
    EXPECT_EQ(again.GetString("userKey"), "default");
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_P(PrefsStoreTest, MissingKeysAndOtherTypesGiveTheEmptyAnswer) {
    store->SetString("text", "5");
    store->SetInt("number", 1);
    PreferenceStore& again = Reopened();
    EXPECT_FALSE(again.HasKey("missing"));
    EXPECT_FALSE(again.HasKey("Text")) << "keys are case-sensitive";
    EXPECT_EQ(again.GetInt("missing"), 0);
    EXPECT_EQ(again.GetString("missing"), "");
    EXPECT_FALSE(again.GetBool("missing"));
    // No conversion between types: the text "5" reads as 0, not 5, and the integer 1 below reads
    // as false, not true.
    EXPECT_EQ(again.GetInt("text"), 0);
    EXPECT_EQ(again.GetString("number"), "");
    EXPECT_FALSE(again.GetBool("number"));
}

TEST_P(PrefsStoreTest, OverwriteChangesTypeAndDeleteRemoves) {
    store->SetInt("k", 1);
    store->SetString("k", "now text");
    store->SetBool("gone", true);
    store->DeleteKey("gone");
    // Deleting a key that was not set must do no harm.
    store->DeleteKey("never there");
    PreferenceStore& again = Reopened();
    EXPECT_EQ(again.Get("k"), std::optional<PrefValue>(std::string("now text")));
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST_P(PrefsStoreTest, EntriesAreSortedWithTheirTypesAndDeleteAllEmpties) {
    // Written as b, a, c, so the sorted result can't be the order of insertion.
    store->SetString("b", "x");
    store->SetInt("a", 3);
    store->SetBool("c", false);
    PreferenceStore& again = Reopened();
    const std::vector<PrefEntry> entries = again.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(TypeOf(entries[0].value), PrefType::Integer);
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(TypeOf(entries[1].value), PrefType::Text);
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(TypeOf(entries[2].value), PrefType::Boolean);
    again.DeleteAll();
    // With SQLite this call destroys the store that "again" refers to, so "again" must not be used
    // after it.
    EXPECT_TRUE(Reopened().Entries().empty());
}

TEST_P(PrefsStoreTest, EveryWriteIsTracedWithItsTypedValue) {
    store->SetInt("i", 7);
    store->SetBool("b", true);
    store->SetString("s", "7");
    store->DeleteKey("i");
    store->DeleteAll();
    std::vector<std::string> lines;
    for (const TraceEvent& e : events) {
        // Events of other kinds are left out. In the JSON the integer 7 and the text "7" differ by
        // their quotes, a deleted key has the value null, and DeleteAll gives one reset event
        // rather than one per key.
        if (e.kind == "pref") lines.push_back(TraceJson::ToJson(e.fields).dump());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"key":"i","value":7})", R"({"key":"b","value":true})",
                                               R"({"key":"s","value":"7"})", R"({"key":"i","value":null})",
                                               R"({"reset":true})"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqlitePrefs, NothingIsMadeBeforeTheFirstWrite) {
    test::TempDir dir;
    Trace trace;
    std::ostringstream err;
    const DataDirectory data(dir.Path() / "not" / "yet");
    SqlitePreferenceStore store(data, trace, err);
    // Reads with no database present answer as for missing keys and must not create the folder as
    // a side effect. The first write then makes the missing parent folders and the file.
    EXPECT_EQ(store.GetInt("currentStage"), 0);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "not"));
    store.SetInt("currentStage", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(data.Path() / "prefs.sqlite"));
    EXPECT_TRUE(err.str().empty()) << err.str();
}

}  // namespace
}  // namespace plunge
