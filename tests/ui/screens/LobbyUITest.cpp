/*
 * Drives the lobby screen through a booted game and checks when a touch may start an attempt. The
 * fixture stores stage 3, boots and opens the lobby, and the tests then advance the world frame by
 * frame at 60 frames a second. Readiness is read from the screen, while the prompt is read back
 * from the trace of ui events.
 */
#include "support/GameRig.h"

#include "core/GameManager.h"
#include "ui/screens/LobbyUI.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// The last event for the element wins, so an element that was never reported counts as hidden.
bool Shown(const GameRig& rig, const std::string& element) {
    bool shown = false;
    for (const TraceEvent& event : rig.Events("ui")) {
        if (event.fields["element"] == TraceValue(element)) shown = event.fields["shown"].Bool();
    }
    return shown;
}

class LobbyUITest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.store->SetInt("currentStage", 3);
        rig.Boot();
        rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    }

    GameRig rig;
};

TEST_F(LobbyUITest, ReadyFromFourTenthsOfASecondAfterItOpens) {
    EXPECT_FALSE(rig.Scene().lobbyUI->PreparedStart());
    rig.world.Step(23);  // 0.383 s
    EXPECT_FALSE(rig.Scene().lobbyUI->PreparedStart());
    EXPECT_FALSE(Shown(rig, "lobby.prompt"));
    // 25 frames are 0.417 s, just past the 0.4 s wait.
    rig.world.Step(2);
    EXPECT_TRUE(rig.Scene().lobbyUI->PreparedStart());
    EXPECT_TRUE(rig.Game().PreparedStart());
    EXPECT_TRUE(Shown(rig, "lobby.prompt"));
}

TEST_F(LobbyUITest, ATouchStartsTheAttemptOnlyOnceReady) {
    // This early touch must be dropped, not remembered until the lobby is ready.
    rig.Down();
    rig.Up();
    EXPECT_EQ(rig.Game().GameState(), GameStates::Lobby);
    rig.world.Step(24);
    rig.Down();
    EXPECT_EQ(rig.Game().GameState(), GameStates::InGame);
    EXPECT_FALSE(rig.Scene().lobbyUI->PreparedStart());
    EXPECT_FALSE(Shown(rig, "lobby.prompt"));
}

TEST_F(LobbyUITest, LeavingBeforeItIsReadyDropsThePendingStep) {
    rig.world.Step(10);
    rig.Game().gameStateSubject.OnNext(GameStates::InGame);
    // 70 frames in all, far past the 24 the wait takes, so a step still pending would have fired.
    rig.world.Step(60);
    EXPECT_FALSE(rig.Scene().lobbyUI->PreparedStart());
    EXPECT_FALSE(Shown(rig, "lobby.prompt"));
}

TEST_F(LobbyUITest, EveryLobbyEntryWaitsAgain) {
    rig.world.Step(30);
    rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    EXPECT_TRUE(rig.Scene().lobbyUI->PreparedStart());  // still ready: nothing left the lobby
    rig.Game().gameStateSubject.OnNext(GameStates::InGame);
    rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    EXPECT_FALSE(rig.Scene().lobbyUI->PreparedStart());
    rig.world.Step(25);
    EXPECT_TRUE(rig.Scene().lobbyUI->PreparedStart());
}

}  // namespace
}  // namespace plunge::test
