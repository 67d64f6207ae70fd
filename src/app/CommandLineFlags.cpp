/*
 * Turns the text typed after value-taking flags into checked launch options, in two passes. Add
 * registers a flag with CLI11, which writes the typed text into the flag's record during the
 * parse. Apply belongs after that parse: it walks the records and hands the given ones to
 * ApplyValueFlag, which picks the check for each name. A failed check throws at once, so flags
 * applied before it stay stored and later ones are not looked at.
 */
#include "app/CommandLineFlags.h"

#include "app/Script.h"
#include "app/StartError.h"
#include "app/TextFile.h"
#include "engine/settings/DeploymentSettings.h"
#include "engine/text/Quoted.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <optional>

namespace plunge {

namespace {

StartError FlagError(std::string_view flag, const std::string& what) {
    return StartError(std::string(flag) + ": " + what);
}

// The number must fill the whole text: "12x" stops at the x and yields nothing, as do empty text,
// a leading space or plus sign, and a value too large for Number.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::uint32_t ParseSeed(std::string_view flag, std::string_view text) {
    // Parsed wider than the 32-bit result, so 4294967296 still parses and gets the message about
    // the upper limit. A minus sign is no part of an unsigned number, so "-1" gets the first
    // message.
    const auto value = ParseWhole<unsigned long long>(text);
    if (!value) throw FlagError(flag, "expected a whole number, got " + Quoted(text));
    if (*value > std::numeric_limits<std::uint32_t>::max()) {
        throw FlagError(flag, "expected a whole number up to 4294967295, got " + Quoted(text));
    }
    return static_cast<std::uint32_t>(*value);
}

// At least one frame, at most the longest run.
double ParseMaxTime(std::string_view flag, std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "nan" and "inf". The negated comparison rejects NaN, which `value <
    // ...` would let through; infinity fails the upper limit.
    if (text.empty() || error != std::errc() || stop != end || !(value >= 1.0 / Script::kFramesPerSecond) ||
        value > LaunchOptions::kLongestRun) {
        throw FlagError(flag, "expected a positive number of seconds from 1/60 (one frame) to " +
                                  std::to_string(static_cast<long long>(LaunchOptions::kLongestRun)) + ", got " + Quoted(text));
    }
    return value;
}

void ParseScreen(std::string_view flag, std::string_view text, LaunchOptions& options) {
    const auto cross = text.find('x');
    const auto bad = [&] {
        return FlagError(flag, "expected WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(LaunchOptions::kMaximumScreenSide) +
                                   ", e.g. 1080x1920, got " + Quoted(text));
    };
    if (cross == std::string_view::npos) throw bad();
    // The split is at the first x: "1080x1920" gives 1080 and 1920, while "10x20x30" leaves
    // "20x30" as the height, which ParseWhole refuses. A missing side is empty text and is refused
    // too.
    const auto width = ParseWhole<int>(text.substr(0, cross));
    const auto height = ParseWhole<int>(text.substr(cross + 1));
    if (!width || !height || *width <= 0 || *height <= 0 || *width > LaunchOptions::kMaximumScreenSide ||
        *height > LaunchOptions::kMaximumScreenSide) {
        throw bad();
    }
    // Stored only once both sides have passed, so a bad height never leaves a new width behind.
    options.screenWidth = *width;
    options.screenHeight = *height;
}

// Applies one flag that takes a value.
void ApplyValueFlag(std::string_view flag, const std::string& value, LaunchOptions& options) {
    // A name with no branch here is passed over without an error, so a flag newly offered through
    // Add needs its own branch.
    if (flag == "--script") {
        options.scriptText = TextFile::Read(value, "--script", TextFile::kMaxScriptBytes);
        options.scriptPath = value;
    } else if (flag == "--trace") {
        if (value.empty()) throw FlagError(flag, "expected a file name");
        options.tracePath = value;
    } else if (flag == "--data-dir") {
        if (value.empty()) throw FlagError(flag, "expected a directory");
        options.dataDir = value;
    } else if (flag == "--seed") {
        options.seed = ParseSeed(flag, value);
    } else if (flag == "--screen") {
        ParseScreen(flag, value, options);
    } else if (flag == "--config") {
        options.configText = TextFile::Read(value, "--config", DeploymentSettings::kMaxFileBytes);
        options.configPath = value;
    } else if (flag == "--max-time") {
        options.maxTime = ParseMaxTime(flag, value);
    } else if (flag == "--assets") {
        if (value.empty()) throw FlagError(flag, "expected a directory");
        options.assetsDir = value;
    } else if (flag == "--audio-out") {
        if (value.empty()) throw FlagError(flag, "expected a file name");
        options.audioOut = value;
    } else if (flag == "--dive") {
        if (value.empty()) throw FlagError(flag, "expected a link");
        options.diveLink = value;
    } else if (flag == "--record") {
        if (value.empty()) throw FlagError(flag, "expected a file name");
        options.recordPath = value;
    } else if (flag == "--dive-out") {
        if (value.empty()) throw FlagError(flag, "expected a file name");
        options.diveOut = value;
    }
}

}  // namespace

void CommandLineFlags::Add(CLI::App& app, std::string_view name, std::string_view valueName, std::string_view help) {
    Flag* flag = nullptr;
    for (Flag& known : _flags) {
        if (known.name == name) flag = &known;
    }
    // Offering a known name again reuses its record, so the options of several commands write to
    // one value. Growing a deque at its end leaves references to its elements valid, which the
    // bound value relies on.
    if (flag == nullptr) flag = &_flags.emplace_back(Flag{std::string(name), "", {}});
    flag->offers.push_back(app.add_option(flag->name, flag->value, std::string(help))
                               ->type_name(std::string(valueName))
                               ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast));
}

const CommandLineFlags::Flag* CommandLineFlags::Find(std::string_view name) const {
    for (const Flag& flag : _flags) {
        if (flag.name == name) return &flag;
    }
    return nullptr;
}

bool CommandLineFlags::Given(std::string_view name) const {
    const Flag* flag = Find(name);
    if (flag == nullptr) return false;
    // Counts occurrences instead of testing the value for emptiness, so a flag typed with an empty
    // value still reaches its check. One use on any of the commands offering it is enough.
    for (const CLI::Option* offer : flag->offers) {
        if (offer->count() > 0) return true;
    }
    return false;
}

void CommandLineFlags::Apply(LaunchOptions& options) const {
    // Goes in the order the names were first offered, not the order typed; with two bad flags, the
    // one offered first is reported.
    for (const Flag& flag : _flags) {
        if (Given(flag.name)) ApplyValueFlag(flag.name, flag.value, options);
    }
}

}  // namespace plunge
