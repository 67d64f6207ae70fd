/*
 * Runs an offscreen window in designer mode on a scripted clock, rewrites a private copy of
 * stages.json while it plays, and then sends R and PageUp. The window calls the compose callback
 * for a game it builds, so the length of the built list tells whether new data led to a new game.
 * The renderer gathers interface texts, which show whether a failed reload was reported. Cues must
 * keep the order edit, R, PageUp, since R reads what the edit wrote.
 */
#include "app/CommandLine.h"
#include "app/WindowRunner.h"
#include "core/DataManager.h"
#include "diver/GoalWaterSurface.h"
#include "engine/world/World.h"
#include "render/FakeDisplayClock.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace plunge {
namespace {

using test::FakeDisplayClock;

// Keeps what the window draws: the texts of each frame's interface, and the most in one frame.
class TextsRenderer final : public Renderer {
public:
    // Both references point into the fixture, so the results outlive the renderer and add up over
    // each game built in a run.
    TextsRenderer(std::vector<std::string>& texts, std::size_t& most) : _texts(texts), _most(most) {}
    void Draw(const DrawFrame& frame, const DrawViewport&) override {
        std::size_t count = 0;
        for (const DrawUiElement& element : frame.interface) {
            if (element.kind != DrawUiElement::Kind::Text) continue;
            _texts.emplace_back(element.text);
            ++count;
        }
        _most = std::max(_most, count);
    }
    RenderStats LastStats() const override { return {}; }

private:
    std::vector<std::string>& _texts;
    std::size_t& _most;
};

// Clears the frame at each collect, so the scene adds no texts to those the renderer counts.
class EmptySource final : public DrawFrameSource {
public:
    void Collect(DrawFrame& frame) override { frame.Clear(); }
};

// What each game the window built started with.
struct Built {
    // Read from the first stage in the list, whichever stage is current, so it stays comparable
    // after PageUp.
    float firstRingX;
    int storedStage;
};

class WindowDesignerTest : public ::testing::Test {
protected:
    WindowDesignerTest() {
        // Tests edit these files, so they work on a copy and the source tree stays as it was.
        std::filesystem::copy(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets", assets,
                              std::filesystem::copy_options::recursive);
    }

    // Plays the window with --designer until `cues` close it.
    void Play(std::vector<FakeDisplayClock::Cue> cues) {
        std::vector<std::string> arguments{"--designer"};
        arguments.push_back("--assets=" + assets.string());
        arguments.push_back("--data-dir=" + (dir.Path() / "data").string());
        // The lookup answers null for each variable, which keeps the machine's environment out of
        // the options.
        const LaunchOptions options = CommandLine::Parse(arguments, [](const char*) -> const char* { return nullptr; });
        WindowRunner::Options window{
            .offscreen = true, .compose = [this](World& world, GameSession& session) {
                const Stage& first = *session.Scene().stageManager->Stages().front();
                const auto* goal = first.GetGameObject().GetComponentInChildren<GoalWaterSurface>(true);
                built.push_back({goal->MinRoundPos().x, world.GetContainer().Resolve<DataManager>().CurrentStage()});
                return WindowDrawing{nullptr, std::make_unique<TextsRenderer>(texts, mostTexts),
                                     std::make_unique<EmptySource>()};
            }};
        WindowRunner runner(options, err, window);
        FakeDisplayClock clock(std::move(cues));
        EXPECT_EQ(runner.Run(clock), 0);
    }

    // Rewrites stages.json with `from` replaced by `to`.
    std::function<void()> EditStages(std::string from, std::string to) {
        // Captures the strings by value because the cue runs long after EditStages has returned.
        return [this, from, to] {
            const std::filesystem::path path = assets / "stages.json";
            std::stringstream text;
            text << std::ifstream(path).rdbuf();
            std::string stages = text.str();
            // A missing text fails the test and leaves the lambda before the file is touched.
            ASSERT_NE(stages.find(from), std::string::npos);
            stages.replace(stages.find(from), from.size(), to);
            // The temporary stream closes at the end of this statement, so the whole text is on
            // disk before a later R reads it.
            std::ofstream(path, std::ios::trunc) << stages;
        };
    }

    // Searches the texts of the whole run, so false means that the part was never drawn.
    bool Shown(const std::string& part) const {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& text) { return text.find(part) != std::string::npos; });
    }

    test::TempDir dir;
    // Initialised from dir, which must therefore stay declared above it.
    std::filesystem::path assets = dir.Path() / "assets";
    std::ostringstream err;
    std::vector<Built> built;
    std::vector<std::string> texts;
    std::size_t mostTexts = 0;
};

// The lobby shows at about 1 s; PageUp stores the next stage and opens its lobby.
TEST_F(WindowDesignerTest, AReloadedStageShowsAtTheNextLobbyWithTheStoredStageKept) {
    Play({{2.0, EditStages("\"minRoundPos\": [5.8, 0.0, 0.0]", "\"minRoundPos\": [6.8, 0.0, 0.0]")},
          {2.1, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_r))},
          {2.5, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEUP))},
          {4.5, FakeDisplayClock::Push(FakeDisplayClock::Quit())}});
    ASSERT_EQ(built.size(), 2u) << err.str();
    // The edit moved the ring from 5.8 to 6.8, hence a difference of 1.
    EXPECT_FLOAT_EQ(built[1].firstRingX - built[0].firstRingX, 1.0f);
    EXPECT_EQ(built[0].storedStage, 0);
    EXPECT_EQ(built[1].storedStage, 1);
    EXPECT_FALSE(Shown("not reloaded"));
}

TEST_F(WindowDesignerTest, ABrokenFileKeepsTheDataInUseAndSaysWhyOnScreen) {
    Play({{2.0, EditStages("\"maps\"", "\"maps\" oops")},
          {2.1, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_r))},
          {2.5, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEUP))},
          {4.5, FakeDisplayClock::Push(FakeDisplayClock::Quit())}});
    // Only the starting game was built: PageUp after a failed read makes no new one.
    EXPECT_EQ(built.size(), 1u);
    // With the key at column 3, its six characters end at 8, so the stray word starts at column
    // 10.
    const std::string why = "stages.json:2:10: not valid JSON";
    EXPECT_TRUE(Shown("not reloaded: " + (assets / why).string())) << err.str();
    EXPECT_NE(err.str().find(why), std::string::npos) << err.str();
    EXPECT_EQ(mostTexts, 1u);  // once a frame, however many display frames pass between logic frames
}

// The last R is what the designer sees: a broken file read after a good one leaves the data in use.
TEST_F(WindowDesignerTest, ABrokenFileAfterAGoodReadKeepsTheDataInUse) {
    Play({{2.0, EditStages("\"minRoundPos\": [5.8, 0.0, 0.0]", "\"minRoundPos\": [6.8, 0.0, 0.0]")},
          {2.1, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_r))},
          {2.2, EditStages("\"maps\"", "\"maps\" oops")},
          {2.3, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_r))},
          {2.5, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEUP))},
          {4.5, FakeDisplayClock::Push(FakeDisplayClock::Quit())}});
    // A second game would mean that the good read at 2.1 was still waiting when PageUp came at
    // 2.5.
    EXPECT_EQ(built.size(), 1u);
    EXPECT_TRUE(Shown("not reloaded")) << err.str();
}

}  // namespace
}  // namespace plunge
