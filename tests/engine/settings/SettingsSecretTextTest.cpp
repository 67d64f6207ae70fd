#include "engine/settings/SecretText.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

TEST(SettingsSecretText, ShowsAtMostTheLengthAndTwoCharacters) {
    const std::vector<std::pair<std::string, std::string>> described = {
        {"", "0 characters"},
        {"a", "1 character"},
        {"abcdefg", "7 characters"},  // too short to show a start
        {"abcdefgh", "8 characters starting with 'ab'"},
        {"\x01\x02" "cdefgh", "8 characters"},
        {" abcdefgh", "9 characters, with white space at an end"},
        {"abcdefgh\n", "9 characters starting with 'ab', with white space at an end"},
    };
    for (const auto& [value, expected] : described) EXPECT_EQ(DescribeHidden(value), expected);
    EXPECT_EQ(Masked("ABCDEFGHIJKL"), "AB****** (12 characters)");
    EXPECT_EQ(Masked("abc"), "****** (3 characters)");
}

TEST(SettingsSecretText, AddressesHideUserAndQuery) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://example.test/path", "https://example.test/path"},
        {"https://u:p@example.test:8443/v1", "https://***@example.test:8443/v1"},
        {"http://example.test/a?key=SECRET", "http://example.test/a?***"},
        {"http://u@example.test?k=v", "http://***@example.test?***"},
        {"http://example.test/p@q", "http://example.test/p@q"},
        {"not an address at all", "no****** (21 characters)"},
    };
    for (const auto& [address, expected] : cases) EXPECT_EQ(MaskedAddress(address), expected) << address;
}

}  // namespace
}  // namespace plunge
