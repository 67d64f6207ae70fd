/*
 * Checks how the house-ad mode is read from text and from an environment lookup passed in by the
 * caller, so no test touches the real environment. A missing or empty value means Normal, and an
 * unknown one throws.
 */
#include "engine/ads/HouseAdMode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace plunge {
namespace {

TEST(HouseAdModeTest, ReadsEachValue) {
    struct Case {
        std::optional<std::string> value;
        HouseAdMode mode;
    };
    const Case cases[] = {
        {std::nullopt, HouseAdMode::Normal},          {"", HouseAdMode::Normal},
        {"fail-load", HouseAdMode::FailLoad},         {"fail-display", HouseAdMode::FailDisplay},
        {"never-init", HouseAdMode::NeverInit},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHouseAdMode(c.value), c.mode) << c.value.value_or("(unset)");
}

TEST(HouseAdModeTest, ABadValueNamesTheVariableAndWhatItTakes) {
    // Matching is exact: an underscore for the hyphen, capitals and a shortened name are all
    // refused.
    for (const char* bad : {"fail_load", "FAIL-LOAD", "never"}) {
        try {
            ParseHouseAdMode(std::string(bad));
            // Reached only when nothing was thrown.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_THAT(message, ::testing::HasSubstr("PLUNGE_ADS"));
            EXPECT_THAT(message, ::testing::HasSubstr("fail-load, fail-display or never-init"));
            EXPECT_THAT(message, ::testing::HasSubstr(bad));
            // The message has to stay on one line.
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    }
}

TEST(HouseAdModeTest, ComesFromTheInjectedEnvironment) {
    // The transparent comparator lets find take the string_view directly, without building a
    // string first.
    const std::map<std::string, std::string, std::less<>> variables = {{"PLUNGE_ADS", "fail-display"}};
    auto lookup = [&](std::string_view name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(HouseAdModeFromEnvironment(lookup), HouseAdMode::FailDisplay);
    // A lookup that finds nothing gives the same mode as an unset value.
    EXPECT_EQ(HouseAdModeFromEnvironment([](std::string_view) { return std::optional<std::string>(); }),
              HouseAdMode::Normal);
}

}  // namespace
}  // namespace plunge
