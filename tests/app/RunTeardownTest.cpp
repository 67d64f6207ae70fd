#include "app/DefaultSession.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptParser.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace plunge {
namespace {

// A run that throws part way (here the sound recording meets a full disk) unwinds
// its scene before the backends, systems and records its objects use. The wrong order reads
// them after their scope ended, which the address sanitizer reports.
TEST(RunTeardown, AnExceptionDuringARunTearsTheSceneDownBeforeWhatItUses) {
    const test::TempDir dir;
    LaunchOptions options;
    options.audioOut = std::filesystem::path("/dev/full");
    options.headlessAsked = true;
    options.dataDir = dir.Path() / "data";
    options.assetsDir = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";
    std::ostringstream err;
    HeadlessRunner runner(options, ScriptParser::Parse(DefaultSession::Script(), "built-in session"), err);
    EXPECT_THROW(runner.Run(), std::exception);
}

}  // namespace
}  // namespace plunge
