/*
 * Checks the rules that decide whether a value may be stored under a preference key.
 * PrefRules::Problem returns an empty string for an acceptable value and otherwise a one-line
 * refusal, so the tests look at emptiness first and at the wording second. A key without a rule
 * accepts any value.
 */
#include "core/PrefRules.h"
#include "engine/text/ConcatWarning.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// Valid stage indices run from 0 to 9, and 10 is also accepted as the position after the last
// stage.
constexpr int kStages = 10;

// One key and value, and whether the rules accept the pair.
struct Case {
    std::string key;
    PrefValue value;
    bool takes;
};

// The type counts as much as the range: 1 is no boolean for "disabledSound" and false is no
// integer for "isShowCount". Limits are tested from both sides, such as 86400 against 86401 and 64
// characters against 65. A "bestDive" value needs two numbers and a non-empty text, separated by
// dots.
TEST(PrefRules, EachKeyTheGameUsesTakesItsTypeAndRange) {
    const std::vector<Case> cases = {
        {"currentStage", 0, true},
        {"currentStage", kStages, true},  // after the last stage: plays the first
        {"currentStage", kStages + 1, false},
        {"currentStage", -1, false},
        {"currentStage", std::string("3"), false},
        {"disabledSound", true, true},
        {"disabledHaptic", false, true},
        {"disabledSound", 1, false},
        {"isShowCount", 0, true},
        {"rvShowCount", 2000000000, true},
        {"rvShowCount", -1, false},
        {"isShowCount", false, false},
        {"interstitialInterval", 0, true},
        {"interstitialInterval", 86400, true},
        {"interstitialInterval", 86401, false},
        {"interstitialInterval", -3, false},
        {"userKey", std::string("groupA"), true},
        {"userKey", std::string(64, 'k'), true},
        {"userKey", std::string(65, 'k'), false},
        {"userKey", std::string(), false},
        {"userKey", std::string("tab\there"), false},
        {"userKey", 7, false},
        {"tapMode", true, true},
        {"slowSpeed", false, true},
        {"reducedMotion", 0, false},
        {"ghostHidden", std::string("yes"), false},
        {"hapticStrength", 0, true},
        {"hapticStrength", 100, true},
        {"hapticStrength", 101, false},
        {"hapticStrength", -1, false},
        {"hapticStrength", true, false},
        {"bestDive.7", std::string("9.10.UExEVgEF-_x"), true},
        {"bestDive.0", std::string("0.0.A"), true},
        {"bestDive.7", std::string("11.3.UExEVgEF"), false},
        {"bestDive.7", std::string("9.3."), false},
        {"bestDive.7", std::string("9.UExEVgEF"), false},
        {"bestDive.7", std::string("9.3.UExE VgEF"), false},
        {"bestDive.7", std::string("9.3." + std::string(600, 'A')), false},
        {"bestDive.7", 9, false},
        {"bestDive.07", -99, true},  // not a stage's key: a key the game does not use
        {"bestDive.", -99, true},
        {"somethingElse", -99, true},
    };
    // The key, value and message are added to each check, since the table gives no other hint of
    // which row failed.
    for (const Case& c : cases) {
        const std::string problem = PrefRules::Problem(c.key, c.value, kStages);
        EXPECT_EQ(problem.empty(), c.takes) << c.key << " " << ToText(c.value) << ": " << problem;
        if (!c.takes) {
            EXPECT_NE(problem.find("'" + c.key + "' cannot hold '"), std::string::npos) << problem;
        }
    }
}

// The upper limit of "currentStage" depends on the number of stages. With std::nullopt, 5000
// passes because there is nothing to compare it with, while a boolean is still refused.
// NeedsStageCount tells a caller which keys have this dependency.
TEST(PrefRules, WithoutTheStageCountOnlyTheTypeOfTheIndexIsChecked) {
    EXPECT_EQ(PrefRules::Problem("currentStage", 5000, std::nullopt), "");
    EXPECT_NE(PrefRules::Problem("currentStage", true, std::nullopt), "");
    EXPECT_TRUE(PrefRules::NeedsStageCount("currentStage"));
    EXPECT_FALSE(PrefRules::NeedsStageCount("interstitialInterval"));
}

TEST(PrefRules, TheRefusalNamesKeyAndValueOnOneShortLine) {
    EXPECT_EQ(PrefRules::Problem("currentStage", 99, kStages),
              "'currentStage' cannot hold '99': it takes an integer from 0 to 10");
    PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
    const std::string refusal = PrefRules::Problem("userKey", std::string(60000, 'x') + "\n\x1b", kStages);
    PLUNGE_CONCAT_WARNING_ON
    EXPECT_LT(refusal.size(), 140u) << refusal;
    // The value is user text of any length, so the refusal has to shorten it and keep control
    // characters out, or one bad entry could break up the log line.
    EXPECT_EQ(refusal.find_first_of("\n\x1b"), std::string::npos) << refusal;
    // Refusal takes the value as text, and a control character shows up as a question mark.
    EXPECT_EQ(PrefRules::Refusal("disabledSound", "1\r", kStages),
              "'disabledSound' cannot hold '1?': it takes a boolean (true or false)");
}

}  // namespace
}  // namespace plunge
