#include "app/DiveDirector.h"

#include "app/GameSession.h"
#include "app/Replay.h"
#include "app/TraceMatch.h"
#include "core/GameManager.h"
#include "core/PlayOptions.h"
#include "engine/world/World.h"
#include "support/Bounded.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace plunge {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";
constexpr glm::vec2 kField{540.0f, 1300.0f};
constexpr int kStage = 1;
constexpr int kCrouch = 36;
constexpr int kBound = 60 * 30;

const GameSession::Inputs& Inputs() {
    static const GameSession::Inputs inputs = GameSession::Inputs::Load([] {
        LaunchOptions options;
        options.assetsDir = kAssets;
        return options;
    }());
    return inputs;
}

// Stage 1 cleared: the bend, the jump, one roll, the dive pose.
Replay Dive(int crouch = kCrouch) {
    Replay dive;
    dive.stage = kStage;
    dive.fingers = {{0, ReplayFinger::Down, kField},
                    {crouch, ReplayFinger::Up, kField},
                    {crouch + 18, ReplayFinger::Down, kField},
                    {crouch + 18 + 66, ReplayFinger::Up, kField}};
    return dive;
}

// The main game headless with the window's director bound, the ghost's dives from `dives`;
// Frame() plays a main logic frame and then the director's, as the window game does.
class DiveDirectorTest : public ::testing::Test {
protected:
    void Start(DiveDirector::Dives dives, bool ghostHidden = false, bool slowSpeed = false) {
        director.emplace(world, Inputs(), std::move(dives), err);
        options.headlessAsked = true;
        options.dataDir = dir.Path();
        options.tutorial = false;
        options.memoryStores = true;
        options.memoryPrefs = {{"currentStage", kStage}, {"ghostHidden", ghostHidden}, {"slowSpeed", slowSpeed}};
        world.GetTrace().AddListener([this](const TraceEvent& event) {
            if (TraceMatch::Matches(event, "sub_state", "InGame_Play")) mainPressAt = frames;
        });
        session.emplace(world, options, Inputs(), err, GameBackends::Kind::Headless,
                        PlatformBackends{.replayDirector = &*director});
        ASSERT_TRUE(test::StepUntil([this] { return LobbyReady(); }, [this] { Frame(); }, kBound)) << "no lobby";
    }
    bool LobbyReady() {
        const GameManager& game = world.GetContainer().Resolve<GameManager>();
        // A mission guide takes the touches while it shows.
        return game.GameState() == GameStates::Lobby && game.PreparedStart() && game.CurrentStage() == kStage &&
               !world.Fingers().IsOverInterface(kField);
    }
    void Frame() {
        ++frames;
        world.FrameTicks(World::kHeadlessFrameTicks);
        director->AfterFrame();
    }
    // The ghost world's events of `kind` with `value`, by the main frame they came in.
    void Watch(GhostRun& ghost, const char* kind, const char* value, std::optional<long long>& at) {
        ghost.Dive().GetWorld().GetTrace().AddListener([this, kind, value, &at](const TraceEvent& event) {
            if (!at && TraceMatch::Matches(event, kind, value)) at = frames;
        });
    }

    test::TempDir dir;
    LaunchOptions options;
    std::ostringstream err;
    World world{options.seed};
    std::optional<DiveDirector> director;  // before the session, which holds it
    std::optional<GameSession> session;
    long long frames = 0;
    std::optional<long long> mainPressAt;
};

DiveDirector::Dives Best(Replay dive) {
    return {.best = [dive](int stage) -> std::optional<Replay> {
        if (stage == dive.stage) return dive;
        return std::nullopt;
    }};
}

TEST_F(DiveDirectorTest, TheGhostPressesInThePlayersPressFrameThenPlaysFrameForFrameToItsVerdictAndFades) {
    ASSERT_NO_FATAL_FAILURE(Start(Best(Dive())));
    GhostRun* ghost = director->Ghost();
    ASSERT_NE(ghost, nullptr);
    std::optional<long long> ghostPressAt, ghostJumpAt, ghostVerdictAt;
    Watch(*ghost, "sub_state", "InGame_Play", ghostPressAt);
    Watch(*ghost, "player_state", "Jump", ghostJumpAt);
    Watch(*ghost, "sub_state", "InGame_Success", ghostVerdictAt);
    // Waiting in the lobby, the ghost waits too.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(ghost->Started());
    EXPECT_EQ(ghost->Dive().Frame(), 0);
    DrawFrame frame;
    director->CollectGhost(frame);
    EXPECT_TRUE(frame.ghosts.empty()) << "standing inside the diver, it is not drawn";
    // The player presses and holds far longer than the ghost does.
    world.Fingers().QueueDown(kField, 0);
    Frame();
    ASSERT_TRUE(mainPressAt.has_value());
    EXPECT_EQ(ghostPressAt, mainPressAt);
    for (int k = 1; k <= 60; ++k) {
        Frame();
        ASSERT_EQ(ghost->Dive().Frame(), k + 1) << "main frame " << k << " after the press";
    }
    EXPECT_EQ(ghostJumpAt, *mainPressAt + kCrouch);
    // Drawn see-through while it plays.
    director->CollectGhost(frame);
    ASSERT_FALSE(frame.ghosts.empty());
    EXPECT_FLOAT_EQ(frame.ghosts.front().color.w, GhostRun::kAlpha);
    // Through to its verdict, then it fades out and is drawn no more.
    ASSERT_TRUE(test::StepUntil([&] { return ghost->Faded(); }, [this] { Frame(); }, kBound))
        << "the ghost never faded";
    ASSERT_TRUE(ghostVerdictAt.has_value());
    EXPECT_EQ(frames, *ghostVerdictAt + GhostRun::kFadeFrames);
    frame.Clear();
    director->CollectGhost(frame);
    EXPECT_TRUE(frame.ghosts.empty());
}

// At the slow game speed, a dive recorded at full speed keeps the player's clock: three of its
// frames for every four of the game's, after the press that both make at once.
TEST_F(DiveDirectorTest, AtTheSlowSpeedAFullSpeedGhostKeepsThePlayersClock) {
    ASSERT_NO_FATAL_FAILURE(Start(Best(Dive()), false, true));
    GhostRun* ghost = director->Ghost();
    ASSERT_NE(ghost, nullptr);
    world.Fingers().QueueDown(kField, 0);
    Frame();
    ASSERT_TRUE(mainPressAt.has_value());
    EXPECT_EQ(ghost->Dive().Frame(), 1);
    for (int k = 0; k < 40; ++k) Frame();
    EXPECT_EQ(ghost->Dive().Frame(), 1 + 30);
}

TEST_F(DiveDirectorTest, HiddenGhostsAreNeitherMadeNorDrawn) {
    ASSERT_NO_FATAL_FAILURE(Start(Best(Dive()), true));
    EXPECT_EQ(director->Ghost(), nullptr);
    world.GetContainer().Resolve<PlayOptions>().ghostHidden.SetValue(false);
    // Shown again from the next lobby on.
    world.GetContainer().Resolve<GameManager>().gameStateSubject.OnNext(GameStates::Lobby);
    Frame();
    EXPECT_NE(director->Ghost(), nullptr);
}

TEST_F(DiveDirectorTest, ADiveThatCannotBePlayedShowsNoGhostAndSaysWhy) {
    Replay foreign = Dive();
    foreign.stage = 999;
    ASSERT_NO_FATAL_FAILURE(Start({.best = [foreign](int) -> std::optional<Replay> { return foreign; }}));
    EXPECT_EQ(director->Ghost(), nullptr);
    EXPECT_NE(err.str().find("plunge: no ghost: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("999"), std::string::npos) << err.str();
}

TEST_F(DiveDirectorTest, ShowMeInTheLobbyMakesTheClearingDiveTheGhostOfThatStageOnly) {
    const Replay best = Dive(30);
    const Replay clearing = Dive();
    DiveDirector::Dives dives = Best(best);
    std::vector<int> asked;
    dives.clearing = [&](int stage) -> std::optional<Replay> {
        asked.push_back(stage);
        return clearing;
    };
    ASSERT_NO_FATAL_FAILURE(Start(dives));
    ASSERT_NE(director->Ghost(), nullptr);
    EXPECT_EQ(director->Ghost()->Dive().GetReplay(), best);
    director->ShowClearingDive(kStage);
    ASSERT_NE(director->Ghost(), nullptr);
    EXPECT_EQ(director->Ghost()->Dive().GetReplay(), clearing);
    EXPECT_EQ(asked, std::vector<int>{kStage});
    // "Show me" on another stage changes nothing here.
    director->ShowClearingDive(kStage + 1);
    EXPECT_EQ(director->Ghost()->Dive().GetReplay(), clearing);
}

}  // namespace
}  // namespace plunge
