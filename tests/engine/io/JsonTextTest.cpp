/*
 * Exercises the guards on text that comes from outside the program: a nesting limit, error
 * messages that give a position, refusal of repeated fields, escaping for print, and file reads
 * with a byte limit. Parsers and readers report failure in the value they return, so the cases
 * compare error texts and statuses. The last case writes over-deep files and loads them through
 * the settings cache and the attribution record, which must come up empty or damaged.
 */
#include "engine/analytics/AttributionRecord.h"
#include "engine/io/BoundedFile.h"
#include "engine/io/JsonText.h"
#include "engine/remote/RemoteSettingsCache.h"
#include "engine/trace/Trace.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace plunge {
namespace {

// 32,000 levels fit in a 64 KiB answer and overflow the stack in a recursive copy.
std::string Deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonTextTest, CountsNestingOutsideTextsOnly) {
    EXPECT_TRUE(JsonText::Parse(Deep(JsonText::kMaxDepth), "a.json").Ok());
    // The limit is 64, so the bracket that breaks it is the 65th character, hence column 65.
    EXPECT_EQ(JsonText::Parse(Deep(JsonText::kMaxDepth + 1), "a.json").error, "a.json:1:65: nested deeper than 64 levels");
    EXPECT_EQ(JsonText::Parse("\n  " + Deep(32000), "a.json").error, "a.json:2:67: nested deeper than 64 levels");
    // Brackets and escaped quotes inside texts are not nesting.
    const JsonText::Parsed<nlohmann::json> text = JsonText::Parse("[\"" + std::string(100, '[') + "\\\"{\"]", "a.json");
    ASSERT_TRUE(text.Ok()) << text.error;
    // 100 brackets, one unescaped quote and one brace make 102 characters.
    EXPECT_EQ(text.value[0].get<std::string>().size(), 102u);
    // The ordered parse keeps b ahead of a, as written, instead of sorting the names.
    EXPECT_EQ(JsonText::ParseOrdered("{\"b\":1,\"a\":2}", "t").value.dump(), "{\"b\":1,\"a\":2}");
}

TEST(JsonTextTest, ASyntaxErrorGivesLineAndColumnWithoutQuotingTheText) {
    const auto parsed = JsonText::Parse("{\n  \"key\": \"SECRET\x01", "plunge.json");
    // Column 17 is the control byte itself: two spaces, the quoted key, colon, space and opening
    // quote fill columns 1 to 10, and SECRET fills 11 to 16.
    EXPECT_EQ(parsed.error, "plunge.json:2:17: not valid JSON: syntax error while parsing value - invalid string: control character "
                            "U+0001 (SOH) must be escaped to \\u0001");
    EXPECT_EQ(parsed.error.find("SECRET"), std::string::npos);
    EXPECT_EQ(JsonText::Parse("[1,\n 2e400]", "n.json").error, "n.json:2:2: not valid JSON: a number too large for a double");
    // The position is where the number starts, its minus sign included: column 7.
    EXPECT_EQ(JsonText::ParseUnique("{\"a\": -1e400}", "n.json").error, "n.json:1:7: not valid JSON: a number too large for a double");
    EXPECT_EQ(JsonText::Parse("", "e.json").error,
              "e.json:1:1: not valid JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal");
}

TEST(JsonTextTest, UniqueParseRefusesAFieldGivenTwice) {
    EXPECT_EQ(JsonText::ParseUnique("{\"a\": {\"b\": 1, \"c\": 2, \"b\": 3}}", "s.json").error,
              "s.json: field \"b\" is given twice in one object");
    // The same name in two objects is no repeat.
    const auto parsed = JsonText::ParseUnique("[{\"b\": 1}, {\"b\": {\"b\": 2}}]", "s.json");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.value[1]["b"]["b"], 2);
    // Only the unique parse refuses repeats; the plain one takes the same text.
    EXPECT_TRUE(JsonText::Parse("{\"b\": 1, \"b\": 3}", "s.json").Ok());
}

TEST(JsonTextTest, PrintableEscapesControlBytesAndCutsLongText) {
    EXPECT_EQ(JsonText::Printable("a\x01\n\xff"), "a\\x01\\x0A\\xFF");
    EXPECT_EQ(JsonText::Printable(std::string(50, 'k'), 4), "kkkk...");
}

TEST(BoundedFileTest, StopsAtTheLimitEvenOnAnEndlessDevice) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "four") << "abcd";
    EXPECT_EQ(BoundedFile::Read(dir.Path() / "four", 4).text, "abcd");
    const BoundedFile::Contents over = BoundedFile::Read(dir.Path() / "four", 3);
    EXPECT_EQ(over.status, BoundedFile::Status::TooLarge);
    EXPECT_EQ(over.reason, "larger than 3 bytes");
    // This device never reports an end, so the read has to stop by counting bytes.
    const BoundedFile::Contents zero = BoundedFile::Read("/dev/zero", 64 * 1024);
    EXPECT_EQ(zero.status, BoundedFile::Status::TooLarge);
    EXPECT_EQ(zero.reason, "larger than 64 KiB");
    EXPECT_TRUE(zero.text.empty());
    EXPECT_EQ(BoundedFile::Read(dir.Path() / "none", 10).status, BoundedFile::Status::Missing);
    EXPECT_EQ(BoundedFile::Read(dir.Path(), 10).reason, "it is a directory");
}

// A deep cache or record in the data directory is set aside at start instead of crashing it.
TEST(JsonTextTest, DeepFilesInTheDataDirectoryAreRefused) {
    test::TempDir dir;
    // The deep part sits among fields of the expected names, so the nesting is what gets the file
    // refused.
    const std::string deep = "{\"etag\": \"x\", \"settings\": {\"a\": " + Deep(32000) + "}}";
    std::ofstream(dir.Path() / RemoteSettingsCache::kFileName) << deep;
    std::ofstream(dir.Path() / AttributionRecord::kFileName) << "{\"installId\": \"id\", \"x\": " + Deep(32000) + "}";
    Trace trace;
    RemoteSettingsCache cache(dir.Path() / RemoteSettingsCache::kFileName, trace);
    EXPECT_TRUE(cache.Settings().empty());
    EXPECT_TRUE(cache.ETag().empty());
    AttributionRecord record;
    EXPECT_EQ(record.Load(dir.Path() / AttributionRecord::kFileName), AttributionRecord::Loaded::Damaged);
}

}  // namespace
}  // namespace plunge
