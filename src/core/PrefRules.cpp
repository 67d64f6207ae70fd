/*
 * Decides whether a value may be kept under a preference key and words the refusal when it may
 * not. A key is first matched to a rule, whose kind then drives three parallel switches: one for
 * the type, one for the check and one for the text telling what is accepted. Problem joins the
 * last two, returning an empty string for an accepted value. The tables are constant and no state
 * is kept between calls.
 */
#include "core/PrefRules.h"

#include "engine/text/ConcatWarning.h"

#include <algorithm>
#include <array>
#include <climits>

namespace plunge {
namespace {

// A new kind needs a case in both Takes and Holds, and in TypeFor too unless it is an integer,
// which is the default there.
enum class Kind { Stage, Switch, Counter, Interval, UserKey, Percent, BestDive };

struct Rule {
    std::string_view key;
    Kind kind;
};

// The size is written out, so it has to grow with the rows.
constexpr std::array<Rule, 12> kRules = {{
    {"currentStage", Kind::Stage},
    {"disabledSound", Kind::Switch},
    {"disabledHaptic", Kind::Switch},
    {"isShowCount", Kind::Counter},
    {"rvShowCount", Kind::Counter},
    {"interstitialInterval", Kind::Interval},
    {"userKey", Kind::UserKey},
    {"tapMode", Kind::Switch},
    {"slowSpeed", Kind::Switch},
    {"reducedMotion", Kind::Switch},
    {"ghostHidden", Kind::Switch},
    {"hapticStrength", Kind::Percent},
}};

constexpr int kMaxInterval = 86400;  // a day, in seconds
constexpr size_t kMaxUserKey = 64;
constexpr size_t kShownLength = 40;

// bestDive.KEY, one a stage: the stage's key in decimal, as the catalogue numbers them.
constexpr std::string_view kBestDivePrefix = "bestDive.";
// Shared by all best-dive keys. Its key field holds just the prefix, so IsBestDiveKey does the
// matching instead of a comparison with that field.
constexpr Rule kBestDiveRule{kBestDivePrefix, Kind::BestDive};
// Nine digits reach 999999999 at most, which still fits a 32-bit int.
constexpr size_t kMaxStageDigits = 9;
constexpr size_t kMaxDiveText = 512;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBestDiveKey(std::string_view key) {
    if (!key.starts_with(kBestDivePrefix)) return false;
    const std::string_view stage = key.substr(kBestDivePrefix.size());
    // Leading zeros are refused so that a stage has one spelling: "bestDive.7" and "bestDive.0"
    // match, "bestDive.07" does not and is then treated as a key without a rule.
    return !stage.empty() && stage.size() <= kMaxStageDigits && (stage.size() == 1 || stage.front() != '0') &&
           std::all_of(stage.begin(), stage.end(), IsDigit);
}

// The result points into constant tables, so it stays valid; null means the game has no rule for
// the key.
const Rule* RuleFor(std::string_view key) {
    if (IsBestDiveKey(key)) return &kBestDiveRule;
    const auto it = std::find_if(kRules.begin(), kRules.end(), [key](const Rule& rule) { return rule.key == key; });
    return it != kRules.end() ? &*it : nullptr;
}

// A score of 0 to 10 and the dot after it, taken from the front of `text`.
bool TakeScore(std::string_view& text) {
    const std::size_t dot = text.find('.');
    // The dot's position equals the number of digits before it, so 1 and 2 go on to the digit
    // check. From "10.7.Ab" this takes "10." and leaves "7.Ab"; "07." and "11." are refused
    // because 10 is the one two-digit score. On refusal `text` is left as it was.
    if (dot == std::string_view::npos || dot == 0 || dot > 2) return false;
    const std::string_view digits = text.substr(0, dot);
    if (!std::all_of(digits.begin(), digits.end(), IsDigit) || (dot == 2 && digits != "10")) return false;
    text.remove_prefix(dot + 1);
    return true;
}

bool IsBase64Url(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_'; }

// ACCURACY.CENTER.REPLAY: two scores, then the replay in base64url.
bool IsBestDive(const std::string& text) {
    std::string_view rest = text;
    // The order of the conditions matters, since each TakeScore moves `rest` forward. "9.10.aB-"
    // leaves "aB-" for the replay check, while "9.10." leaves nothing and is refused.
    return text.size() <= kMaxDiveText && TakeScore(rest) && TakeScore(rest) && !rest.empty() &&
           std::all_of(rest.begin(), rest.end(), IsBase64Url);
}

bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }

// Must describe the same limits that Holds enforces, or the refusal would mislead the player.
std::string Takes(Kind kind, std::optional<int> stageCount) {
    switch (kind) {
    case Kind::Stage:
        return "an integer from 0 to " + (stageCount ? std::to_string(*stageCount) : std::string("the stage count"));
    case Kind::Switch: return "a boolean (true or false)";
    case Kind::Counter: return "an integer from 0 up";
    case Kind::Interval: return "an integer from 0 to " + std::to_string(kMaxInterval);
    case Kind::UserKey: return "a text of 1 to " + std::to_string(kMaxUserKey) + " printable characters";
    case Kind::Percent: return "an integer from 0 to 100";
    case Kind::BestDive: return "ACCURACY.CENTER.REPLAY: two scores of 0 to 10 and a replay in base64url";
    }
    return {};
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool Holds(Kind kind, const PrefValue& value, std::optional<int> stageCount) {
    // Null for any other alternative, so a value of the wrong type is refused instead of throwing.
    const int* integer = std::get_if<int>(&value);
    switch (kind) {
    // The upper bound is inclusive: with 30 stages, 30 passes and 31 does not. Without a count,
    // INT_MAX leaves just negative numbers and other types to refuse.
    case Kind::Stage: return integer != nullptr && InRange(*integer, 0, stageCount.value_or(INT_MAX));
    case Kind::Switch: return std::holds_alternative<bool>(value);
    case Kind::Counter: return integer != nullptr && *integer >= 0;
    case Kind::Interval: return integer != nullptr && InRange(*integer, 0, kMaxInterval);
    case Kind::Percent: return integer != nullptr && InRange(*integer, 0, 100);
    case Kind::UserKey: {
        const std::string* text = std::get_if<std::string>(&value);
        return text != nullptr && !text->empty() && text->size() <= kMaxUserKey &&
               std::all_of(text->begin(), text->end(), IsPrintable);
    }
    case Kind::BestDive: {
        const std::string* text = std::get_if<std::string>(&value);
        return text != nullptr && IsBestDive(*text);
    }
    }
    return false;
}

std::string Shown(std::string_view given) {
    std::string shown;
    for (char c : given.substr(0, kShownLength)) shown += IsPrintable(c) ? c : '?';
    if (given.size() > kShownLength) shown += "...";
    return shown;
}

}  // namespace

std::optional<PrefType> PrefRules::TypeFor(std::string_view key) {
    const Rule* rule = RuleFor(key);
    if (rule == nullptr) return std::nullopt;
    switch (rule->kind) {
    case Kind::Switch: return PrefType::Boolean;
    case Kind::UserKey:
    case Kind::BestDive: return PrefType::Text;
    default: return PrefType::Integer;
    }
}

bool PrefRules::NeedsStageCount(std::string_view key) {
    const Rule* rule = RuleFor(key);
    return rule != nullptr && rule->kind == Kind::Stage;
}

std::string PrefRules::Problem(std::string_view key, const PrefValue& value, std::optional<int> stageCount) {
    const Rule* rule = RuleFor(key);
    // A key without a rule accepts everything, hence the early empty result.
    if (rule == nullptr || Holds(rule->kind, value, stageCount)) return {};
    return Refusal(key, ToText(value), stageCount);
}

// For "hapticStrength" and "150" this gives: 'hapticStrength' cannot hold '150': it takes an
// integer from 0 to 100. It does not check the value itself, so calling it already means refusing.
std::string PrefRules::Refusal(std::string_view key, std::string_view given, std::optional<int> stageCount) {
    const Rule* rule = RuleFor(key);
    const std::string takes = rule != nullptr ? Takes(rule->kind, stageCount) : "another value";
    PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
    return "'" + Shown(key) + "' cannot hold '" + Shown(given) + "': it takes " + takes;
    PLUNGE_CONCAT_WARNING_ON
}

}  // namespace plunge
