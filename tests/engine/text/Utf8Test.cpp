#include "engine/text/Utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plunge {
namespace {

std::u32string Decode(std::string_view text) {
    std::u32string codepoints;
    for (std::size_t i = 0; i < text.size();) codepoints.push_back(NextCodepoint(text, i));
    return codepoints;
}

TEST(Utf8, DecodesWellFormedTextAndReplacesEachBadByte) {
    struct Case {
        std::string bytes;
        std::u32string codepoints;
    };
    const std::vector<Case> cases = {
        {"A1 !", U"A1 !"},
        {"\xC3\xA9\xE2\x9C\x93\xF0\x9F\x8C\x8A", U"\u00E9\u2713\U0001F30A"},
        {"\xFF" "A", U"\uFFFDA"},                       // not a lead byte
        {"\x80\x80", U"\uFFFD\uFFFD"},                  // stray continuations
        {"\xE2\x9C", U"\uFFFD\uFFFD"},                  // cut at the end
        {"\xE2" "A", U"\uFFFDA"},                       // cut by an ASCII byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                  // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},        // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.codepoints) << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace plunge
