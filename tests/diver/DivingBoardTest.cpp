/*
 * Checks the diving board from its height label through bending and release to coming to rest.
 * Most tests call `BendTo`, which opens an attempt and bends the board directly, leaving the
 * diver's own state alone; the rest test goes through the game manager, because it needs a real
 * throw. Whether the board is held or free is read from its rigidbody segments, which are
 * kinematic while it bends and dynamic with continuous detection once released.
 */
#include "diver/DivingBoard.h"
#include "diver/Player.h"
#include "engine/animation/Animator.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "diver/DiverRig.h"
#include "support/Bounded.h"
#include "support/ParamName.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace plunge::test {
namespace {

std::vector<Rigidbody*> Segments(DivingBoard& board) {
    std::vector<Rigidbody*> segments;
    for (Rigidbody* body : board.GetGameObject().GetComponentsInChildren<Rigidbody>()) segments.push_back(body);
    return segments;
}

// True only when every segment is both dynamic and on continuous detection; one segment still held
// is enough for false.
bool AllReleased(DivingBoard& board) {
    for (Rigidbody* body : Segments(board)) {
        if (body->IsKinematic() || body->DetectionMode() != CollisionDetectionMode::ContinuousDynamic) return false;
    }
    return true;
}

// Bends the stage's board until the bend reaches `percent`.
DivingBoard& BendTo(DiverRig& rig, float percent) {
    // The attempt has to start first, as `divingBoard` is read from the stage right after it.
    rig.StartAttempt();
    DivingBoard& board = *rig.stage->divingBoard;
    board.StartBend();
    // Stops at the first frame at or past `percent`, so the bend may overshoot by up to one
    // frame's worth. After 600 steps without success it records a failure but still returns the
    // board.
    EXPECT_TRUE(test::StepUntil([&] { return board.GetBendPercent() >= percent; }, [&] { rig.world.Step(); }, 600));
    return board;
}

struct LabelCase {
    float height;
    const char* text;
};

class BoardLabel : public ::testing::TestWithParam<LabelCase> {};

// Truncation is towards zero, not down: -3.7 shows as "-3m", where rounding down would give "-4m".
TEST_P(BoardLabel, ShowsTheWorldHeightTruncated) {
    DiverRig rig;
    GameObject& parent = rig.world.GetScene().CreateObject("Parent");
    // The parent sits 1 below the wanted height and the board 1 above its parent. A label built
    // from the local offset would read "1m" in every case, so this tells world height from local
    // height.
    parent.GetTransform().SetPosition(glm::vec3(4.0f, GetParam().height - 1.0f, 2.0f));
    DivingBoard& board = rig.resourceManager.DivingBoard();
    board.Initialize(parent.GetTransform(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(board.GetGameObject().GetComponentInChildren<TextLabel>()->GetText(), GetParam().text);
    EXPECT_FALSE(board.GetGameObject().GetComponent<Animator>()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Diver, BoardLabel,
    ::testing::Values(LabelCase{0.9f, "0m"}, LabelCase{35.2f, "35m"}, LabelCase{-3.7f, "-3m"}, LabelCase{12.7f, "12m"}),
    [](const auto& info) { return "Height" + test::ParamName(info.param.height); });

TEST(DivingBoard, BendingFreezesTheSegmentsAndReadsTheBendState) {
    DiverRig rig;
    DivingBoard& board = BendTo(rig, 0.3f);
    for (Rigidbody* body : Segments(board)) {
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_EQ(body->DetectionMode(), CollisionDetectionMode::Discrete);
    }
    // The tolerance is one frame as a share of the whole bend, the most by which `BendTo` can
    // overshoot, plus a little for rounding.
    EXPECT_NEAR(board.GetBendPercent(), 0.3f, 1.0f / 60.0f / BoardPrefab::kBendTime + 1e-4f);
}

TEST(DivingBoard, ReleaseAtHalfBendIsImmediate) {
    DiverRig rig;
    DivingBoard& board = BendTo(rig, 0.5f);
    // No step follows the release, so the segments must be free by the time the call returns.
    board.ReleaseBending();
    EXPECT_TRUE(AllReleased(board));
    EXPECT_FALSE(board.GetGameObject().GetComponent<Animator>()->Enabled());
}

// Expects a `HingeJoint` on the segment's own object and dereferences it unchecked.
float Damper(Rigidbody& segment) { return segment.GetGameObject().GetComponent<HingeJoint>()->Spring().damper; }

// Once it has thrown the diver, the board rings down and its segments fall asleep well inside
// the flight (2 to 3 s); the next bend wakes them with the spring as it was. (A diver held on
// the board keeps the whole spring: TutorialUITest.AFlipPromptDueOnTheBoardsThrowWaitsForTheFlight.)
TEST(DivingBoard, ComesToRestAfterTheThrowAndWakesForTheNextBend) {
    DiverRig rig;
    rig.StartAttempt();
    DivingBoard& board = *rig.stage->divingBoard;
    const std::vector<Rigidbody*> segments = Segments(board);
    ASSERT_FALSE(segments.empty());
    // Taken before the first bend, as the value that the damper must come back to exactly.
    const float swing = Damper(*segments.front());
    // Goes through the game manager instead of `BendTo`, so that the diver crouches, is thrown and
    // is in the air while the board settles.
    rig.gameManager->TryCrouch();
    ASSERT_TRUE(test::StepUntil([&] { return board.GetBendPercent() >= 0.5f; }, [&] { rig.world.Step(); }, 600));
    rig.gameManager->TryJump();
    const float released = rig.Seconds();
    const auto asleep = [&] {
        return std::all_of(segments.begin(), segments.end(), [](Rigidbody* body) { return body->IsSleeping(); });
    };
    rig.world.Step(5);
    EXPECT_FALSE(asleep()) << "the spring throws first";
    ASSERT_TRUE(test::StepUntil(asleep, [&] { rig.world.Step(); }, 120)) << "still awake 2 s after the release";
    // Tighter than the 120 frames allowed above, and the 5 frames already stepped count towards
    // it.
    EXPECT_LT(rig.Seconds() - released, 1.5f);
    EXPECT_EQ(rig.Diver().PlayerState(), PlayerStates::Dive) << "asleep while the diver flies";
    // Exactly zero, not merely small: a sleeping segment keeps no leftover speed.
    for (Rigidbody* body : segments) EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    rig.world.Step(20);
    EXPECT_TRUE(asleep()) << "nothing wakes a board at rest";

    board.StartBend();
    rig.world.Step(3);  // past a fixed step
    for (Rigidbody* body : segments) {
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_FALSE(body->IsSleeping());
        EXPECT_EQ(Damper(*body), swing);
    }
}

TEST(DivingBoard, ShortPressKeepsBendingUntilThreeTenthsOfASecond) {
    DiverRig rig;
    DivingBoard& board = BendTo(rig, 0.1f);
    const float p = board.GetBendPercent();
    // The wait is the short press limit less the bend already reached: about 0.2 s for a bend of
    // 0.1 and a limit of 0.3.
    const float releasedAt = rig.Seconds() + (DivingBoard::kShortPressRelease - p);
    board.ReleaseBending();
    EXPECT_FALSE(AllReleased(board));
    while (!AllReleased(board)) {
        const float before = board.GetBendPercent();
        rig.world.Step();
        // Asked again after the step, because the step may have released the board, and the bend
        // has to keep growing only until then.
        if (!AllReleased(board)) {
            EXPECT_GT(board.GetBendPercent(), before);
        }
        // Also ends the loop if the board is never released.
        ASSERT_LT(rig.Seconds(), releasedAt + 0.1f);
    }
    // Released in the first frame whose routine step has waited the whole delay.
    EXPECT_GE(rig.Seconds(), releasedAt - 1e-4f);
    // One frame of slack, since a release can only fall on a frame.
    EXPECT_LT(rig.Seconds(), releasedAt + 1.0f / 60.0f + 1e-4f);
}

TEST(DivingBoard, ShortPressWaitsWhileTimeStandsStill) {
    DiverRig rig;
    DivingBoard& board = BendTo(rig, 0.1f);
    board.ReleaseBending();
    rig.world.GetTime().SetTimeScale(0.0f);
    // Two seconds' worth of frames, ten times the wait that is left, yet with the time scale at 0
    // none of it may count.
    rig.world.Step(120);
    EXPECT_FALSE(AllReleased(board));
    rig.world.GetTime().SetTimeScale(1.0f);
    // Half a second, enough for the remaining 0.2 s or so.
    rig.world.Step(30);
    EXPECT_TRUE(AllReleased(board));
}

TEST(DivingBoard, PastTheEndOfTheBendReadsOne) {
    DiverRig rig;
    DivingBoard& board = BendTo(rig, 0.1f);
    // Steps through the whole bend and half a second more, so the reading must stop at exactly 1
    // and not run on.
    rig.world.Step(static_cast<int>(BoardPrefab::kBendTime * 60.0f) + 30);
    EXPECT_EQ(board.GetBendPercent(), 1.0f);
}

}  // namespace
}  // namespace plunge::test
