#include "support/GameRig.h"

#include "core/GameManager.h"
#include "stages/StageManager.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace plunge::test {
namespace {

// Every control a finger can reach around the lobby, pressed whenever it is shown: while the
// lobby is being prepared, in its first 0.4 s, during a guide, during a transition, mid-attempt.
constexpr std::array kControls{"lobby.settings", "lobby.settings.close", "lobby.sound", "lobby.haptic",
                               "lobby.prev", "lobby.next", "lobby.link", "lobby.guide", "result.next",
                               "result.retry", "result.skip", "result.replay", "result.settings", "settings.sound",
                               "settings.haptic", "settings.close", "ingame.retry"};
constexpr int kActions = 400;
constexpr int kMaxWaitFrames = 40;

class LobbyControlsRandomTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(LobbyControlsRandomTest, NoPressFromAnyStateBreaksTheGame) {
    GameRig rig;
    rig.store->SetInt("currentStage", 13);  // a step or two from the guides of 15 and 1
    rig.Boot();
    rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    std::mt19937 random(GetParam());
    std::uniform_int_distribution<int> pick(0, static_cast<int>(kControls.size()) + 1);
    std::uniform_int_distribution<int> wait(0, kMaxWaitFrames);
    for (int action = 0; action < kActions; ++action) {
        const int which = pick(random);
        if (which < static_cast<int>(kControls.size())) {
            rig.Tap(kControls[static_cast<std::size_t>(which)]);
        } else if (which == static_cast<int>(kControls.size())) {
            rig.Down();
        } else {
            rig.Up();
        }
        rig.world.Step(wait(random));
        const GameManager& game = rig.Game();
        ASSERT_GE(game.CurrentStage(), 0);
        ASSERT_NE(rig.Scene().stageManager->ActiveStage(), nullptr);
        if (game.GameState() == GameStates::Lobby) {
            ASSERT_EQ(game.SubGameState(), SubGameStates::None);
        }
    }
    // However it was left, the game still comes back to a lobby that starts an attempt.
    rig.Up();
    rig.EnterLobby();
    rig.Tap("lobby.settings.close");  // when the panel was left open
    rig.Down();
    EXPECT_EQ(rig.Game().GameState(), GameStates::InGame);
    EXPECT_EQ(rig.Game().SubGameState(), SubGameStates::InGame_Play);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LobbyControlsRandomTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
}  // namespace plunge::test
