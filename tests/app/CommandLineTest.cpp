#include "PlungeProcess.h"
#include "app/CommandLine.h"
#include "app/StartError.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace plunge {
namespace {

using ::testing::HasSubstr;

CommandLine::Environment FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

const CommandLine::Environment kHomeOnly = FakeEnvironment({{"HOME", "/home/diver"}});

TEST(CommandLine, ReadsEveryFlagInBothForms) {
    test::TempDir dir;
    const auto script = test::WriteFile(dir.Path() / "play.txt", "end 1\n");
    const auto config = test::WriteFile(dir.Path() / "deploy.json", "{}");
    const LaunchOptions options = CommandLine::Parse(
        {"--headless", "--script", script.string(), "--trace=run.jsonl", "--data-dir", "/tmp/d", "--seed=42",
         "--screen", "720x1280", "--config=" + config.string(), "--max-time", "12.5"},
        kHomeOnly);
    EXPECT_EQ(options.mode, LaunchOptions::Mode::Headless);
    EXPECT_TRUE(options.headlessAsked);
    EXPECT_EQ(options.scriptPath, script);
    EXPECT_EQ(options.scriptText, "end 1\n");
    EXPECT_EQ(options.tracePath, "run.jsonl");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.screenWidth, 720);
    EXPECT_EQ(options.screenHeight, 1280);
    EXPECT_EQ(options.configText, "{}");
    EXPECT_DOUBLE_EQ(options.maxTime, 12.5);
}

TEST(CommandLine, DefaultsWithoutFlags) {
    const LaunchOptions options = CommandLine::Parse({}, kHomeOnly);
    EXPECT_EQ(options.mode, LaunchOptions::Mode::Headless);
    EXPECT_FALSE(options.headlessAsked);
    EXPECT_FALSE(options.scriptPath);
    EXPECT_FALSE(options.tracePath);
    EXPECT_EQ(options.seed, 0u);
    EXPECT_EQ(options.screenWidth, 1080);
    EXPECT_EQ(options.screenHeight, 1920);
    EXPECT_DOUBLE_EQ(options.maxTime, 600.0);
}

TEST(CommandLine, DataDirFollowsTheFlagThenXdgThenHome) {
    const auto both = FakeEnvironment({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}});
    EXPECT_EQ(CommandLine::Parse({"--data-dir=/d"}, both).dataDir, "/d");
    EXPECT_EQ(CommandLine::Parse({"--headless"}, both).dataDir, "/x/plunge");
    EXPECT_EQ(CommandLine::Parse({"--headless"}, kHomeOnly).dataDir, "/home/diver/.local/share/plunge");
    EXPECT_EQ(CommandLine::Parse({"prefs"}, kHomeOnly).dataDir, "/home/diver/.local/share/plunge");
    EXPECT_THROW(CommandLine::Parse({"--headless"}, FakeEnvironment({})), StartError);
}

TEST(CommandLine, HelpAndCommands) {
    EXPECT_EQ(CommandLine::Parse({"--help"}, kHomeOnly).mode, LaunchOptions::Mode::Help);
    EXPECT_EQ(CommandLine::Parse({"--headless", "--help"}, kHomeOnly).mode, LaunchOptions::Mode::Help);
    const LaunchOptions command = CommandLine::Parse({"prefs", "get", "--x"}, kHomeOnly);
    EXPECT_EQ(command.mode, LaunchOptions::Mode::Command);
    EXPECT_EQ(command.command, "prefs");
    EXPECT_EQ(command.commandArguments, (std::vector<std::string>{"get", "--x"}));
    const LaunchOptions afterFlags = CommandLine::Parse({"--data-dir", "/d", "prefs", "list"}, kHomeOnly);
    EXPECT_EQ(afterFlags.command, "prefs");
    EXPECT_EQ(afterFlags.commandArguments, std::vector<std::string>{"list"});
    EXPECT_EQ(afterFlags.dataDir, "/d");
}

struct BadFlag {
    std::vector<std::string> arguments;
    std::string message;
};

TEST(CommandLine, RefusesBadFlagsNamingThem) {
    const std::vector<BadFlag> cases = {
        {{"--headless", "--bogus"}, "--bogus: unknown flag"},
        {{"-x"}, "-x: unknown flag"},
        {{"--headless", "--seed"}, "--seed: missing value"},
        {{"--script", "--seed", "1"}, "--script: missing value"},
        {{"--seed", "abc"}, "--seed: expected a whole number, got \"abc\""},
        {{"--seed=-3"}, "--seed: expected a whole number, got \"-3\""},
        {{"--seed=99999999999"}, "--seed: expected a whole number up to 4294967295"},
        {{"--seed="}, "--seed: expected a whole number, got \"\""},
        {{"--screen", "1080"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen=0x100"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen=10x10x10"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen=16385x100"}, "--screen: expected WIDTHxHEIGHT in pixels, each 1 to 16384"},
        {{"--screen=100x99999999999"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--seed=18446744073709551616"}, "--seed: expected a whole number"},
        {{"--max-time", "1e20"}, "--max-time: expected a positive number of seconds from 1/60 (one frame) to 86400, got \"1e20\""},
        {{"--max-time", "86401"}, "--max-time: expected a positive number of seconds from 1/60"},
        {{"--max-time", "0.001"}, "--max-time: expected a positive number of seconds from 1/60"},
        {{"--max-time", "nan"}, "--max-time: expected a positive number of seconds"},
        {{"--max-time", "inf"}, "--max-time: expected a positive number of seconds"},
        {{"--max-time", "0"}, "--max-time: expected a positive number of seconds from 1/60 (one frame) to 86400, got \"0\""},
        {{"--max-time=soon"}, "--max-time: expected a positive number of seconds"},
        {{"--headless=yes"}, "--headless: takes no value"},
        {{"--script", "/nonexistent/play.txt"}, "--script: cannot read \"/nonexistent/play.txt\": no such file"},
        {{"--script", "/tmp"}, "--script: cannot read \"/tmp\": it is a directory"},
        {{"--config=/nonexistent.json"}, "--config: cannot read \"/nonexistent.json\": no such file"},
    };
    for (const BadFlag& bad : cases) {
        try {
            CommandLine::Parse(bad.arguments, kHomeOnly);
            ADD_FAILURE() << "accepted " << testing::PrintToString(bad.arguments);
        } catch (const StartError& error) {
            EXPECT_THAT(error.what(), HasSubstr(bad.message)) << testing::PrintToString(bad.arguments);
        }
    }
}

}  // namespace
}  // namespace plunge
