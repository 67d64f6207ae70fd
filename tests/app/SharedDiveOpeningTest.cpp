/*
 * Plays a shared dive link into a complete headless game and checks what the player gets: first
 * the dive, then its stage with that dive as the ghost, or one message and a normal start when the
 * link can't be used. OpenedGame wires the world, director, session and opening together, and its
 * Frame steps them in a fixed order. Tests follow progress through the shared_dive trace events,
 * the told messages and the game's own state.
 */
#include "app/SharedDiveOpening.h"

#include "app/DataHash.h"
#include "app/DiveDirector.h"
#include "app/DiveLink.h"
#include "app/GameSession.h"
#include "app/GameVersion.h"
#include "core/GameManager.h"
#include "engine/world/World.h"
#include "support/Bounded.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace plunge {
namespace {

constexpr glm::vec2 kField{540.0f, 1300.0f};
constexpr int kSharedStage = 1;
// 3600 frames, a minute of play at 60 frames a second, as the limit for one wait.
constexpr int kBound = 60 * 60;

const GameSession::Inputs& Inputs() {
    // Loaded once, on first use, and shared by the tests as const, so the games opened here can't
    // alter each other's inputs.
    static const GameSession::Inputs inputs = GameSession::Inputs::Load([] {
        LaunchOptions options;
        options.assetsDir = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";
        return options;
    }());
    return inputs;
}

// Stage 1 cleared: the bend, the jump, one roll, the dive pose.
Replay SharedDive() {
    Replay dive;
    dive.stage = kSharedStage;
    // Version and data hash come from the running build and its assets. With fixed values the dive
    // would be refused as soon as either changed.
    dive.gameVersion = std::string(GameVersion());
    dive.dataHash = DataHash(Inputs().assets);
    // Two presses at the same point: one held from 0 to 36, the other from 54 to 120.
    dive.fingers = {{0, ReplayFinger::Down, kField}, {36, ReplayFinger::Up, kField}, {54, ReplayFinger::Down, kField},
                    {120, ReplayFinger::Up, kField}};
    return dive;
}

// The main game headless from stage 0 with the window's director and a shared dive's opening
// bound as the window game binds them; Frame() plays a main logic frame, then the director's and
// the opening's.
struct OpenedGame {
    // The order matters. The session is given the director's address, so the director comes first;
    // the opening needs the director as well and comes last.
    explicit OpenedGame(const std::string& link) {
        // This callback exists before the opening does, so it tests the optional and answers
        // nullopt until the opening is there. It captures `this`, so an OpenedGame must stay where
        // it was built.
        director.emplace(world, Inputs(),
                         DiveDirector::Dives{.best = [this](int stage) {
                             return opening ? opening->GhostFor(stage) : std::nullopt;
                         }},
                         err);
        options.headlessAsked = true;
        options.dataDir = dir.Path();
        options.tutorial = false;
        options.memoryStores = true;
        // Registered before the opening is built, because the `playing` state is already expected
        // right after construction.
        world.GetTrace().AddListener([this](const TraceEvent& event) {
            if (event.kind == "shared_dive") states.push_back(event.fields["state"].Text());
        });
        session.emplace(world, options, Inputs(), err, GameBackends::Kind::Headless,
                        PlatformBackends{.replayDirector = &*director});
        opening.emplace(link, world, Inputs(), *director, [this](std::string_view line) { told.emplace_back(line); });
    }
    // The world steps first, so the director and then the opening see the finished frame.
    void Frame() {
        world.FrameTicks(World::kHeadlessFrameTicks);
        director->AfterFrame();
        opening->AfterFrame();
    }
    // Returns an AssertionResult, so a wait that runs out can be reported by ASSERT_TRUE with its
    // own message.
    testing::AssertionResult PlayUntil(const std::function<bool()>& done) {
        return test::StepUntil(done, [this] { Frame(); }, kBound);
    }
    const GameManager& Game() { return world.GetContainer().Resolve<GameManager>(); }

    test::TempDir dir;
    LaunchOptions options;
    std::ostringstream err;
    World world{options.seed};
    std::optional<DiveDirector> director;  // before the session, which holds it
    std::optional<GameSession> session;
    std::optional<SharedDiveOpening> opening;
    std::vector<std::string> states;
    std::vector<std::string> told;
};

TEST(SharedDiveOpening, TheDivePlaysFirstThenItsStageOpensWithItAsTheGhost) {
    OpenedGame game(DiveLink::To(SharedDive(), "https://dive.example.test/"));
    // front() is evaluated only when the check fails, which means the list isn't empty then.
    EXPECT_TRUE(game.told.empty()) << game.told.front();
    EXPECT_TRUE(game.director->Replaying()) << "the dive shows in place of the game from the start";
    EXPECT_EQ(game.states, std::vector<std::string>{"playing"});
    // Two separate waits, each with its own limit, so a failure tells whether the dive didn't end
    // or its stage didn't open.
    ASSERT_TRUE(game.PlayUntil([&] { return !game.director->Replaying(); })) << "the dive never ended";
    ASSERT_TRUE(game.PlayUntil([&] {
        return game.Game().GameState() == GameStates::Lobby && game.Game().CurrentStage() == kSharedStage;
    })) << "the dive's stage never opened";
    // One more frame lets the director and the opening run again after the lobby is seen, before
    // the full list of states is compared.
    game.Frame();
    EXPECT_EQ(game.states, (std::vector<std::string>{"playing", "played", "stage", "ghost"}));
    ASSERT_NE(game.director->Ghost(), nullptr) << "the shared dive is the stage's ghost";
    // Compares the whole replay, so a ghost of another dive on the same stage wouldn't pass.
    EXPECT_EQ(game.director->Ghost()->Dive().GetReplay(), SharedDive());
    EXPECT_FALSE(game.opening->GhostFor(kSharedStage + 1)) << "on its own stage only";
}

TEST(SharedDiveOpening, ALinkThatCannotBePlayedIsToldOnceAndTheGameStartsAsUsual) {
    Replay foreign = SharedDive();
    // This dive encodes correctly and differs only in its version, while the other link has a
    // payload that can't be decoded. Both must end the same way.
    foreign.gameVersion = "0.0.1";
    for (const std::string& link : {std::string("plunge:#dive=%%%"), DiveLink::To(foreign, "")}) {
        OpenedGame game(link);
        ASSERT_EQ(game.told.size(), 1u) << link;
        EXPECT_TRUE(game.told[0].starts_with("The shared dive was not played")) << game.told[0];
        EXPECT_FALSE(game.director->Replaying());
        ASSERT_TRUE(game.PlayUntil([&] { return game.Game().GameState() == GameStates::Lobby; }));
        // Stage 0 is the normal start; the shared dive's stage is 1, so this shows that nothing of
        // the link was applied.
        EXPECT_EQ(game.Game().CurrentStage(), 0);
        EXPECT_TRUE(game.states.empty());
    }
}

}  // namespace
}  // namespace plunge
