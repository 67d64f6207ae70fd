/*
 * Appends events with awkward parameters, then checks them twice: read back through EventLog, and
 * as raw column text against what the JSON library dumps. Both passes match case i to row i, so
 * they depend on rows coming back in the order they were appended.
 */
#include "engine/platform/sqlite/EventLog.h"
#include "engine/platform/sqlite/SqliteDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plunge {
namespace {

// Parameters are stored as the JSON library writes `[["key","value"],...]`, whatever they hold.
TEST(EventLogTest, ParamsAreStoredAsJsonTextAndComeBackAsTheyWere) {
    const AnalyticsParams cases[] = {
        {},
        {{"Stage", "3"}},
        {{"Group", "b"}, {"Stage", "12"}},
        {{"quote", "say \"hi\""}, {"back\\slash", "a\\b/c"}},
        {{"control", std::string("tab\tnew\nline\x01\x7f")}},
        {{"utf8", "caf\xc3\xa9"}},
    };
    test::TempDir dir;
    const std::filesystem::path file = dir.Path() / EventLog::kFileName;
    {
        EventLog log = EventLog::OpenForWriting(file);
        int n = 0;
        for (const AnalyticsParams& params : cases) log.Append({"s-" + std::to_string(++n), "Try", params, 1.0, "s", 0, false});
        const std::vector<AnalyticsEvent> back = log.Since(0);
        ASSERT_EQ(back.size(), std::size(cases));
        for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].params, cases[i]) << "case " << i;
    }
    SqliteDatabase db(file, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement select = db.Prepare("SELECT params FROM events ORDER BY seq");
    for (const AnalyticsParams& params : cases) {
        ASSERT_TRUE(select.Step());
        // Starting from an explicit array matters for the empty case: it dumps as [], while a
        // default json value would dump as null. With one parameter the result is [["Stage","3"]].
        nlohmann::json pairs = nlohmann::json::array();
        for (const auto& [key, value] : params) pairs.push_back({key, value});
        EXPECT_EQ(select.ColumnText(0), pairs.dump());
    }
}

}  // namespace
}  // namespace plunge
