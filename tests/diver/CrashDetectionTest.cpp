/*
 * Checks how contacts of the diver's body parts decide an attempt. Each part's CollisionChecker
 * passes its trigger and collision events to the RagDollHandler, which turns them into success, a
 * crash or the switch past the first contact volume. The tests call the checkers directly with
 * volumes on chosen layers, so no real dive or physics contact is needed. World steps are taken
 * only to let the short wait before success run out.
 */
#include "diver/CollisionChecker.h"
#include "diver/DiverRig.h"
#include "diver/Player.h"
#include "diver/PlayerDisplay.h"
#include "diver/RagDollHandler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// Holds a diver in an open attempt, with one volume for each kind of contact the tests need.
class CrashDetection : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, not in the order of this list. The
    // rig must come first, then the player, then the ragdoll whose checkers are referenced, so
    // reordering the fields below would break this.
    CrashDetection()
        : player(rig.StartAttempt()),
          ragDoll(*player.Display().GetGameObject().GetComponent<RagDollHandler>()),
          parts(ragDoll.Checkers()),
          goalVolume(Volume("Goal", PhysicsLayers::kGoalVolume)),
          firstContact(Volume("FirstContact", PhysicsLayers::kFirstContact)),
          edge(Volume("PoolEdge", PhysicsLayers::kScenery)) {}

    // The layer is what tells the kinds of volume apart. The name matters for the crash event,
    // which reports it.
    Collider& Volume(const char* name, int layer) {
        GameObject& object = rig.world.GetScene().CreateObject(name);
        object.SetLayer(layer);
        return object.AddComponent<BoxCollider>();
    }
    // A solid contact of `part` with the pool edge, as the physics reports it.
    void Hit(CollisionChecker& part) {
        Collision contact;
        contact.collider = &edge;
        contact.thisCollider = part.GetGameObject().GetComponent<Collider>();
        part.OnCollisionEnter(contact);
    }
    int Crashes() const { return static_cast<int>(rig.Events("crash").size()); }

    DiverRig rig;
    Player& player;
    RagDollHandler& ragDoll;
    const std::vector<CollisionChecker*>& parts;
    Collider& goalVolume;
    Collider& firstContact;
    Collider& edge;
};

// Other tests pick parts by index, so this order matters to them: index 4 is the "LegL" that a
// crash test expects.
TEST_F(CrashDetection, EveryBodyPartHasAChecker) {
    std::vector<std::string> names;
    for (const CollisionChecker* part : parts) names.push_back(part->GetGameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Head", "Torso", "ArmL", "ArmR", "LegL", "LegR"}));
}

TEST_F(CrashDetection, SuccessOnlyOnceEveryPartHasEntered) {
    player.playerStateSubject.OnNext(PlayerStates::Dive);
    // Leaves out the last part and lets each of the others enter twice. If entries were counted
    // instead of parts, the third part would already bring the count to six and end the attempt
    // early.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        parts[i]->OnTriggerEnter(goalVolume);
        parts[i]->OnTriggerEnter(goalVolume);
        rig.world.Step(2);
    }
    // Twelve frames are 0.2 s, longer than the wait before success, so a success started too early
    // would show here.
    rig.world.Step(12);
    EXPECT_EQ(player.PlayerState(), PlayerStates::Dive);
    parts.back()->OnTriggerEnter(goalVolume);
    // Two frames are about 0.033 s, still inside the wait, and the two after them bring it to
    // about 0.067 s, past its end.
    rig.world.Step(2);
    EXPECT_EQ(player.PlayerState(), PlayerStates::Dive);  // 0.05 s later, in whole frames
    rig.world.Step(2);
    EXPECT_EQ(player.PlayerState(), PlayerStates::Success);
    EXPECT_EQ(rig.gameManager->SubGameState(), SubGameStates::InGame_Success);
}

TEST_F(CrashDetection, TheFirstContactVolumeSwitchesTheMainColliderOffOnce) {
    player.playerStateSubject.OnNext(PlayerStates::Dive);
    // Puts the parts on a different layer first, so that the change to kPastFirstContact is
    // visible.
    ragDoll.SetLayer(PhysicsLayers::kFlight);
    parts[0]->OnTriggerEnter(firstContact);
    EXPECT_FALSE(player.Display().PlayerCollider().Enabled());
    for (const CollisionChecker* part : parts) EXPECT_EQ(part->GetGameObject().Layer(), PhysicsLayers::kPastFirstContact);
    // A later touch changes nothing: the parts stay where a test puts them.
    player.Display().PlayerCollider().SetEnabled(true);
    // The collider was switched back on by hand, so it stays on only if this second touch, made by
    // another part, is ignored.
    parts[1]->OnTriggerEnter(firstContact);
    EXPECT_TRUE(player.Display().PlayerCollider().Enabled());
}

// Two parts hit the edge one after the other, and only the first may count: one crash event,
// naming "LegL". Each pass builds its own rig because a failed attempt cannot be used again.
TEST_F(CrashDetection, ACrashBeforeAndAfterTheFirstContactVolumeFailsOnce) {
    for (bool pastFirstContact : {false, true}) {
        DiverRig fresh;
        Player& diver = fresh.StartAttempt();
        diver.playerStateSubject.OnNext(PlayerStates::Dive);
        RagDollHandler& handler = *diver.Display().GetGameObject().GetComponent<RagDollHandler>();
        if (pastFirstContact) handler.OnTriggerEnterCallback(firstContact, *handler.Checkers()[0]);
        Collision contact;
        contact.collider = &edge;
        contact.thisCollider = handler.Checkers()[4]->GetGameObject().GetComponent<Collider>();
        handler.Checkers()[4]->OnCollisionEnter(contact);
        handler.Checkers()[2]->OnCollisionEnter(contact);
        EXPECT_EQ(fresh.gameManager->SubGameState(), SubGameStates::InGame_Fail);
        EXPECT_EQ(diver.PlayerState(), PlayerStates::Fail);
        ASSERT_EQ(fresh.Events("crash").size(), 1u);
        EXPECT_EQ(fresh.Events("crash").front().fields["part"].Text(), "LegL");
        EXPECT_EQ(fresh.Events("crash").front().fields["with"].Text(), "PoolEdge");
        EXPECT_EQ(fresh.Events("sub_state").back().fields["value"].Text(), "InGame_Fail");
    }
}

// The count is taken after the attempt was ended, so the ending's own event is included and any
// further one must come from the contact. The InGame_Fail case shows that a failed attempt does
// not fail a second time.
TEST_F(CrashDetection, ACrashFailsOnlyAnOpenAttempt) {
    for (SubGameStates ended : {SubGameStates::InGame_Success, SubGameStates::InGame_Fail, SubGameStates::InGame_Retry}) {
        DiverRig fresh;
        Player& diver = fresh.StartAttempt();
        fresh.gameManager->subGameStateSubject.OnNext(ended);
        const std::size_t subStates = fresh.Events("sub_state").size();
        RagDollHandler& handler = *diver.Display().GetGameObject().GetComponent<RagDollHandler>();
        Collision contact;
        contact.collider = &edge;
        handler.Checkers()[0]->OnCollisionEnter(contact);
        EXPECT_EQ(fresh.Events("sub_state").size(), subStates) << ToString(ended);
        EXPECT_TRUE(fresh.Events("crash").empty());
    }
}

// All parts are in the goal and the wait is running when the crash comes. Ten frames later the
// wait would be long over, so the diver must still be in Fail, and no mission event means the goal
// was never judged.
TEST_F(CrashDetection, ACrashInsideTheSuccessWaitKeepsTheFailure) {
    player.playerStateSubject.OnNext(PlayerStates::Dive);
    for (CollisionChecker* part : parts) part->OnTriggerEnter(goalVolume);
    Hit(*parts[0]);
    rig.world.Step(10);
    EXPECT_EQ(player.PlayerState(), PlayerStates::Fail);
    EXPECT_EQ(rig.gameManager->SubGameState(), SubGameStates::InGame_Fail);
    EXPECT_TRUE(rig.Events("mission").empty());
}

// The reverse order: the crash comes first, and the complete set of goal entries after it must not
// start a success.
TEST_F(CrashDetection, ACrashedDiverCannotDriftIntoSuccess) {
    player.playerStateSubject.OnNext(PlayerStates::Dive);
    Hit(*parts[0]);
    for (CollisionChecker* part : parts) part->OnTriggerEnter(goalVolume);
    rig.world.Step(10);
    EXPECT_EQ(player.PlayerState(), PlayerStates::Fail);
}

TEST_F(CrashDetection, TriggersCountOnlyInGame) {
    rig.gameManager->gameStateSubject.OnNext(GameStates::Lobby);
    // Entering the lobby replaces the diver, so the parts have to come from the new one. The
    // fixture's player, ragDoll and parts still refer to the old one and must not be used after
    // this push.
    Player& idle = rig.Diver();
    RagDollHandler& handler = *idle.Display().GetGameObject().GetComponent<RagDollHandler>();
    for (CollisionChecker* part : handler.Checkers()) part->OnTriggerEnter(goalVolume);
    handler.Checkers()[0]->OnTriggerEnter(firstContact);
    rig.world.Step(10);
    EXPECT_EQ(idle.PlayerState(), PlayerStates::Idle);
    EXPECT_TRUE(idle.Display().PlayerCollider().Enabled());
}

}  // namespace
}  // namespace plunge::test
