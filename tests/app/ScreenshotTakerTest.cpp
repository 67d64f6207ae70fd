/*
 * Checks that a headless run takes its pictures at the asked times and that bad requests are
 * refused on the command line. In the first test a frame number travels the whole way:
 * FrameCountSource puts it in the draw frame's time, RecordingRenderer notes it, and the pixel
 * callback fills the image with it, so a PNG read back tells which frame it shows. The second test
 * calls RunPlunge with full arguments and checks the exit code, the message and that nothing was
 * left on disk.
 */
#include "app/HeadlessRunner.h"
#include "app/Plunge.h"
#include "app/ScreenshotTaker.h"
#include "app/ScriptParser.h"
#include "engine/platform/png/PngImage.h"
#include "engine/world/World.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace plunge {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Draws nothing; remembers the frame each drawn DrawFrame came from.
class RecordingRenderer : public Renderer {
public:
    // The time carries a frame count here, and a double holds whole numbers of this size exactly,
    // so the cast loses nothing.
    void Draw(const DrawFrame& frame, const DrawViewport&) override { drawnFrames.push_back(static_cast<long long>(frame.time)); }
    RenderStats LastStats() const override { return {}; }
    std::vector<long long> drawnFrames;
};

// Stamps each frame with the world's frame count in place of its time.
class FrameCountSource : public DrawFrameSource {
public:
    explicit FrameCountSource(World& world) : _world(world) {}
    void Collect(DrawFrame& frame) override { frame.time = static_cast<double>(_world.GetTime().FrameCount()); }

private:
    // Not owned: the world has to outlive the source.
    World& _world;
};

std::filesystem::path Assets() { return std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets"; }

TEST(ScreenshotTaker, DrawsEachShotAtTheFirstFrameWhoseClockReachesItsTime) {
    // The run lasts until the last shot, whether its script would end later or sooner.
    for (const char* script : {"end 30\n", "end 1\n"}) {
        SCOPED_TRACE(script);
        const test::TempDir dir;
        LaunchOptions options;
        options.headlessAsked = true;
        options.dataDir = dir.Path() / "data";
        options.assetsDir = Assets();
        // Given out of order; 1.01 s falls inside frame 61, 0 s is the first frame's.
        options.screenshots = {{2.0, dir.Path() / "c.png"}, {0.5, dir.Path() / "a.png"}, {1.01, dir.Path() / "b.png"},
                               {0.0, dir.Path() / "z.png"}, {2.0, dir.Path() / "d.png"}};
        std::ostringstream err;
        HeadlessRunner runner(options, ScriptParser::Parse(script, "play.txt"), err);
        RecordingRenderer renderer;
        // The pixels tell which draw they came from.
        const auto pixels = [&renderer](const DrawViewport& viewport) {
            // Four bytes for each pixel, all set to the last drawn frame's number. A byte holds up
            // to 255, and the latest shot is at frame 120. back() needs at least one draw before
            // the pixels are read.
            return std::vector<std::uint8_t>(static_cast<std::size_t>(viewport.width) * viewport.height * 4,
                                             static_cast<std::uint8_t>(renderer.drawnFrames.back()));
        };
        // Width 4 and height 8 differ, so swapping them would show in the pictures. The source is
        // made through a callback because it needs the run's world, which the test does not hold
        // itself.
        ScreenshotTaker taker(options.screenshots, 4, 8, renderer, pixels, [](World& world, const GameScene&, const GameAssets&) {
            return std::make_unique<FrameCountSource>(world);
        });
        // The taker has to be attached before Run, which plays the whole session in one call.
        runner.Observe(taker);
        const RunResult result = runner.Run();

        // At 60 frames a second, 0.5 s is frame 30, 1.01 s is 60.6 and so waits for frame 61, and
        // 2 s is frame 120; the shot at 0 s takes frame 1. The two shots at 2 s share a draw, so
        // five files need only four.
        EXPECT_THAT(renderer.drawnFrames, ElementsAre(1, 30, 61, 120));
        EXPECT_EQ(result.frames, 120) << "the run ends with its last shot";
        EXPECT_EQ(result.exit, RunResult::kComplete);
        const std::pair<const char*, int> expected[] = {{"z.png", 1}, {"a.png", 30}, {"b.png", 61}, {"c.png", 120}, {"d.png", 120}};
        for (const auto& [name, frame] : expected) {
            const PngImage picture = PngImage::Read(dir.Path() / name);
            EXPECT_EQ(picture.Width(), 4);
            EXPECT_EQ(picture.Height(), 8);
            // Every byte of a picture is the same, so the first one is enough.
            EXPECT_EQ(picture.Pixels().front(), frame) << name;
        }
    }
}

// The arguments that follow the common ones, and a part of the error text they must lead to.
struct BadShot {
    std::vector<std::string> arguments;
    std::string message;
};

TEST(ScreenshotTaker, BadShotsAreRefusedBeforeAnythingRuns) {
    const test::TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    const std::string shot = (dir.Path() / "shot.png").string();
    // Some cases sit close to a valid request: 5.01 is just past a limit of 5, "./shot.png" names
    // the same file in another spelling, and "--seed" stands where the file name should be and
    // must not be taken for it.
    const std::vector<BadShot> cases = {
        {{"--screenshot-at", "-1", shot}, "--screenshot-at: expected a time in seconds from 0, got \"-1\""},
        {{"--screenshot-at", "soon", shot}, "--screenshot-at: expected a time in seconds from 0, got \"soon\""},
        {{"--screenshot-at", "nan", shot}, "--screenshot-at: expected a time in seconds from 0, got \"nan\""},
        {{"--max-time", "5", "--screenshot-at", "5.01", shot}, "--screenshot-at: the time \"5.01\" is past --max-time (5 s)"},
        {{"--screenshot-at", "1", shot, "--screenshot-at", "2", (dir.Path() / "." / "shot.png").string()}, "is named twice"},
        {{"--screenshot-at", "1", (dir.Path() / "none" / "shot.png").string()}, "--screenshot-at: cannot write"},
        {{"--screenshot-at", "1", dir.Path().string()}, "--screenshot-at: cannot write \"" + dir.Path().string() + "\": it is a directory"},
        {{"--screenshot-at", "1"}, "--screenshot-at: missing value"},
        {{"--screenshot-at", "1", "--seed", "3"}, "--screenshot-at: missing value"},
        {{"prefs", "list", "--screenshot-at", "1", shot}, "--screenshot-at: only a headless run takes it, not prefs"},
    };
    for (const BadShot& bad : cases) {
        std::vector<std::string> words{"plunge", "--headless", "--data-dir", data, "--assets", Assets().string()};
        words.insert(words.end(), bad.arguments.begin(), bad.arguments.end());
        std::vector<char*> argv;
        // argv points into the strings of `words`, so `words` must not grow or change from here
        // until RunPlunge returns.
        for (std::string& word : words) argv.push_back(word.data());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunPlunge(static_cast<int>(argv.size()), argv.data(), out, err), 2) << bad.message;
        EXPECT_THAT(err.str(), HasSubstr(bad.message));
        EXPECT_EQ(out.str(), "") << bad.message;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shot.png"));
    // Even the data directory is absent, which shows that the refusal came before the run set up
    // its storage.
    EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace
}  // namespace plunge
