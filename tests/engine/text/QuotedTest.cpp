/*
 * Compares Quoted's output with exact literals for escaping, and then for text past
 * kQuotedMaxBytes, where a cut mark and the byte count follow the closing quote.
 */
#include "engine/text/ConcatWarning.h"
#include "engine/text/Quoted.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

TEST(QuotedTest, EscapesControlBytesQuotesAndBackslashes) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    // The NUL case passes its length of 3, since a string built from the literal alone would end
    // at "x". The bytes of the accented letter come through unescaped.
    const Case cases[] = {
        {"abc", "\"abc\""},
        {"", "\"\""},
        {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
        {std::string("x\0y", 3), "\"x\\x00y\""},
        {"\x1b[2J\x7f", "\"\\x1b[2J\\x7f\""},
        {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted);
}

TEST(QuotedTest, LongTextIsCutToALineAndSaysItsLength) {
    const std::string quoted = Quoted(std::string(60000, 'k'));
    EXPECT_EQ(quoted, "\"" + std::string(kQuotedMaxBytes, 'k') + "...\" (60000 bytes)");

    // A cut never splits a UTF-8 character.
    PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
    const std::string accented = std::string(kQuotedMaxBytes - 1, 'a') + "\xc3\xa9" + "tail";
    // The two-byte letter starts on the last byte allowed, so it is dropped whole.
    PLUNGE_CONCAT_WARNING_ON
    EXPECT_EQ(Quoted(accented), "\"" + std::string(kQuotedMaxBytes - 1, 'a') + "...\" (" +
                                    std::to_string(accented.size()) + " bytes)");
}

}  // namespace
}  // namespace plunge
