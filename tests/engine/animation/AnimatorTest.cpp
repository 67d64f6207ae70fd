/*
 * Steps a headless world frame by frame and checks which state an animator is in, how far it has
 * run and what pose it writes. The fixture builds a board with one child, and its controller bends
 * that child on a trigger. Tests set triggers or integers, step a known number of frames and
 * compare the normalized time with the frame count. A second, parameterized suite builds its own
 * world to try the integer comparisons on a transition from any state.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerJson.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Prefab.h"
#include "engine/world/World.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plunge {
namespace {

// The looping test equates 150 frames with 2.5 s, so a frame is 1/60 s and 30 frames are half a
// second.
constexpr float kFrame = World::kHeadlessFrameTime;
constexpr float kTolerance = 1e-4f;

// A board: resting, then on "StartBend" a one-second bend that lowers and tips its "Tip" child,
// then on "Settle" back to rest once the bend has played through.
nlohmann::json BoardController() {
    // Bend lasts one second, so its normalized time equals the seconds spent in it. Halfway
    // through, Tip stands at y -0.5 and is turned 10 degrees about x.
    return nlohmann::json::parse(R"({
      "parameters": [{"name": "StartBend", "type": "trigger"}, {"name": "Settle", "type": "trigger"}],
      "layers": [{"name": "Base", "defaultState": "Rest",
        "states": [
          {"name": "Rest", "length": 2, "loop": true},
          {"name": "Bend", "length": 1, "tracks": [{"path": "Tip",
            "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, -1, 0]}],
            "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [20, 0, 0]}]}]}],
        "transitions": [
          {"from": "Rest", "to": "Bend", "conditions": [{"parameter": "StartBend", "mode": "If"}]},
          {"from": "Bend", "to": "Rest", "exitTime": 1, "conditions": [{"parameter": "Settle", "mode": "If"}]}]}]
    })");
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        GameObject& board = world.GetScene().CreateObject("Board");
        // Tip must be a child of the board and bear this name, because the track's path "Tip" is
        // looked up below the animator's object.
        tip = &world.GetScene().CreateObject("Tip", &board.GetTransform()).GetTransform();
        animator = &board.AddComponent<Animator>(AnimatorControllerFromJson(BoardController()));
        world.Boot();
    }

    float NormalizedTime() const { return animator->GetCurrentStateInfo(0).normalizedTime; }

    World world;
    // Built from the world and declared after it, so it exists before the constructor body adds
    // the animator and is destroyed before the world.
    AnimatorSystem animators{world};
    Transform* tip = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerLeadsIntoTheBendAndItsNormalizedTimeRunsPastOne) {
    world.Step(3);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Rest"));
    animator->SetTrigger("StartBend");
    world.Step(30);
    const AnimatorStateInfo info = animator->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Bend"));
    EXPECT_EQ(info.nameHash, AnimatorNameHash("Bend"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    // All 30 frames count towards Bend, so the step that takes the transition already advances the
    // new state.
    EXPECT_NEAR(info.normalizedTime, 30 * kFrame, kTolerance);
    EXPECT_FALSE(animator->IsTriggerSet("StartBend")) << "the transition consumes its trigger";
    world.Step(60);
    // 30 and 60 frames make 90, or 1.5 passes of the one-second state.
    EXPECT_NEAR(NormalizedTime(), 90 * kFrame, kTolerance) << "a non-looping state keeps counting past its end";
}

TEST_F(AnimatorTest, PoseMovesTheChildAndHoldsTheLastFrameAfterTheEnd) {
    animator->SetTrigger("StartBend");
    world.Step(30);
    EXPECT_NEAR(tip->LocalPosition().y, -0.5f, kTolerance);
    const glm::quat halfway = Euler(10.0f, 0.0f, 0.0f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(tip->LocalRotation(), halfway)), 1.0f, kTolerance);
    world.Step(60);
    // At 1.5 s the time lies beyond the last key at 1 s, whose value is held.
    EXPECT_NEAR(tip->LocalPosition().y, -1.0f, kTolerance);
}

TEST_F(AnimatorTest, DisabledAnimatorIsFrozenAndWritesNoPose) {
    animator->SetTrigger("StartBend");
    world.Step(12);
    animator->SetEnabled(false);
    const float frozenAt = NormalizedTime();
    // Bend would put Tip at x 0, so a single pose written while disabled would wipe out this 3.
    tip->SetLocalPosition(glm::vec3(3.0f, 0.0f, 0.0f));  // its own rest pose, say
    world.Step(30);
    EXPECT_FLOAT_EQ(NormalizedTime(), frozenAt);
    EXPECT_EQ(tip->LocalPosition(), glm::vec3(3.0f, 0.0f, 0.0f));
    animator->SetEnabled(true);
    world.Step(6);
    // 12 frames before the pause plus 6 after it; the 30 in between leave no trace.
    EXPECT_NEAR(NormalizedTime(), 18 * kFrame, kTolerance) << "it goes on from where it stood";
}

TEST_F(AnimatorTest, AnimatorOnAnInactiveObjectOrAtTimeScaleZeroStandsStill) {
    animator->SetTrigger("StartBend");
    world.Step(6);
    world.GetTime().SetTimeScale(0.0f);
    world.Step(20);
    EXPECT_NEAR(NormalizedTime(), 6 * kFrame, kTolerance);
    // Time runs again before the object is switched off, so from here inactivity alone can hold
    // the animator.
    world.GetTime().SetTimeScale(1.0f);
    animator->GetGameObject().SetActive(false);
    world.Step(20);
    EXPECT_NEAR(NormalizedTime(), 6 * kFrame, kTolerance);
    // The system drops an animator from its count while its object is inactive.
    EXPECT_EQ(animators.Count(), 0);
}

TEST_F(AnimatorTest, PlayRestartsAStateFromItsStartAtOnce) {
    animator->SetTrigger("StartBend");
    world.Step(30);
    animator->Play("Bend");
    // Checked without a step in between: Play takes effect within the call, even for the state
    // already running.
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.0f);
    world.Step(6);
    EXPECT_NEAR(NormalizedTime(), 6 * kFrame, kTolerance);
    animator->Play("Rest");
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Rest"));
    EXPECT_THROW(animator->Play("Missing"), std::invalid_argument);
}

TEST_F(AnimatorTest, ExitTimeHoldsATransitionBackUntilThePassIsOver) {
    animator->SetTrigger("StartBend");
    world.Step(30);
    animator->SetTrigger("Settle");
    // Bend has now run 50 frames, about 0.83 of its length, which is short of the exit time of 1.
    world.Step(20);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Bend"));
    EXPECT_TRUE(animator->IsTriggerSet("Settle")) << "an untaken transition leaves its trigger set";
    // At 65 frames the time has passed 1, and the trigger set 35 frames earlier is still there to
    // be used.
    world.Step(15);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Rest"));
    EXPECT_FALSE(animator->IsTriggerSet("Settle"));
}

TEST_F(AnimatorTest, LoopingStateCountsItsPasses) {
    world.Step(150);  // 2.5 s of a 2 s loop
    // 2.5 s divided by the 2 s length: the whole part counts finished passes and the fraction is
    // the place within the current one.
    EXPECT_NEAR(NormalizedTime(), 1.25f, kTolerance);
}

TEST_F(AnimatorTest, CopyAnimatesItsOwnChild) {
    GameObject& copy = world.GetScene().Instantiate(animator->GetGameObject());
    copy.GetComponent<Animator>()->SetTrigger("StartBend");
    world.Step(30);
    // The copy's track has to find the Tip below the copy; bound to the original's child, it would
    // fail both checks.
    EXPECT_NEAR(copy.GetTransform().Find("Tip")->LocalPosition().y, -0.5f, kTolerance);
    EXPECT_EQ(tip->LocalPosition(), glm::vec3(0.0f)) << "the original never bent";
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
    animator->SetTrigger("StartBend");
    // No step lies between setting and resetting, so the transition never gets to see the trigger.
    animator->ResetTrigger("StartBend");
    world.Step(5);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Rest"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersThrowNamingThem) {
    EXPECT_THROW(animator->SetTrigger("Missing"), std::invalid_argument);
    try {
        // The name exists but belongs to a trigger, so the lookup must match the type as well as
        // the name.
        animator->SetInteger("StartBend", 1);
        FAIL() << "a trigger is not an integer";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "animator has no integer parameter 'StartBend'");
    }
}

// The diver: a PlayerState integer picks the state from any state.
struct IntegerCase {
    const char* mode;
    int threshold;
    int value;
    bool moves;
};

class AnimatorIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(AnimatorIntegerTest, IntegerConditionDrivesAnAnyStateTransition) {
    const IntegerCase& c = GetParam();
    // No default state is given, and the cases that must not move rely on starting outside Crouch.
    nlohmann::json json = nlohmann::json::parse(R"({
      "parameters": [{"name": "PlayerState", "type": "int"}],
      "layers": [{"states": [{"name": "dance_0", "length": 1, "loop": true}, {"name": "Crouch", "length": 0.5}],
        "transitions": [{"to": "Crouch", "conditions": [{"parameter": "PlayerState"}]}]}]})");
    // Mode and threshold are filled in per case before the controller is read.
    json["layers"][0]["transitions"][0]["conditions"][0]["mode"] = c.mode;
    json["layers"][0]["transitions"][0]["conditions"][0]["threshold"] = c.threshold;
    World world;
    AnimatorSystem animators(world);
    Animator& animator = world.GetScene().CreateObject("Diver").AddComponent<Animator>(AnimatorControllerFromJson(json));
    world.Boot();
    animator.SetInteger("PlayerState", c.value);
    EXPECT_EQ(animator.GetInteger("PlayerState"), c.value);
    world.Step(12);
    const AnimatorStateInfo info = animator.GetCurrentStateInfo();
    EXPECT_EQ(info.IsName("Crouch"), c.moves);
    if (c.moves) {
        // 12 frames are 0.2 s, or 0.4 of Crouch's 0.5 s. The condition stays true throughout, so
        // re-entering Crouch on each frame would keep the time near 0.
        EXPECT_NEAR(info.normalizedTime, 12 * kFrame / 0.5f, kTolerance) << "an any-state transition does not restart its own target";
    }
}

// Every mode has one case that moves and one that does not. Greater and Less are strict: 3 against
// 3 and 0 against 0 both stay.
INSTANTIATE_TEST_SUITE_P(Modes, AnimatorIntegerTest,
                         ::testing::Values(IntegerCase{"Equals", 1, 1, true}, IntegerCase{"Equals", 1, 2, false},
                                           IntegerCase{"NotEquals", 0, 3, true}, IntegerCase{"NotEquals", 3, 3, false},
                                           IntegerCase{"Greater", 2, 3, true}, IntegerCase{"Greater", 3, 3, false},
                                           IntegerCase{"Less", 1, 0, true}, IntegerCase{"Less", 0, 0, false}),
    [](const auto& info) {
        // Each mode occurs twice, so threshold and value are needed to keep the names unique.
        return std::string(info.param.mode) + test::ParamName(info.param.threshold) + "Given" +
               test::ParamName(info.param.value);
    });

}  // namespace
}  // namespace plunge
