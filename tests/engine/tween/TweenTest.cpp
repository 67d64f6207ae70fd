/*
 * Checks the tween engine by starting tweens on a small World, moving time by hand and comparing
 * the tweened value with one worked out from the easing. A tween reaches its value through a
 * getter and a setter, and the handle it returns is used to set it up, watch it or stop it. Frame
 * moves time by the given seconds, before time scale, while Step runs a number of frames. Set-up
 * calls are chained before the first step, since a tween moves when the world steps and not when
 * it is made. Punches and shakes are sampled after each step until their handle goes inactive.
 */
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"
#include "support/Bounded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace plunge {
namespace {

// Slack for values read partway through a tween. Many end values are compared exactly instead,
// because a finished tween must land on its end and not just near it.
constexpr float kTolerance = 1e-4f;

// A float behind a getter and a setter, counting the setter's calls.
class TweenTest : public ::testing::Test {
protected:
    // The lambdas capture this and so work on the live field: a test may write to value itself,
    // and the getter sees the change when the tween reads it.
    Tween FloatTo(float end, float duration) {
        return world.Tweens().To([this] { return value; },
            [this](float v) {
                value = v;
                ++sets;
            },
            end, duration);
    }

    float value = 0.0f;
    // Tells a setter that was not called from one that was called with an unchanged value.
    int sets = 0;
    int completions = 0;
    World world;  // declared last: torn down before the fields its tweens touch
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCompletionRunsOnce) {
    Tween tween = FloatTo(10.0f, 1.0f).OnComplete([this] { ++completions; });
    world.Frame(0.25f);
    world.Frame(0.25f);
    // Halfway through, OutQuad has covered 1 - (1 - 0.5)^2 = 0.75 of the way, so 7.5; a linear
    // ease would give 5.
    EXPECT_NEAR(value, 7.5f, kTolerance);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsPlaying());
    world.Frame(0.25f);
    // The frames now add up to 1.05 s, past the 1 s duration, so the value must stop at 10 and not
    // overshoot.
    world.Frame(0.3f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    // Steps after the end must not run the callback a second time.
    world.Step(5);
    EXPECT_EQ(completions, 1);
}

// The tweens are linear and last 1 s, so after 0.25 s each component has made a quarter of its own
// change: size.y is 8 * 0.25 = 2, and colour.x falls from 1 to 0.75 while colour.w rises from 0 to
// 0.25.
TEST_F(TweenTest, VectorColourAndRotationTweens) {
    glm::vec2 size(0.0f);
    glm::vec3 position(0.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    TweenEngine& tweens = world.Tweens();
    tweens.To([&] { return size; }, [&](glm::vec2 v) { size = v; }, glm::vec2(4.0f, 8.0f), 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return position; }, [&](glm::vec3 v) { position = v; }, glm::vec3(4.0f, 0.0f, -4.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens.To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f)
        .SetEase(Ease::Linear);
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    tweens.To([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, quarterTurn, 1.0f).SetEase(Ease::Linear);
    world.Frame(0.25f);
    EXPECT_NEAR(size.y, 2.0f, kTolerance);
    EXPECT_NEAR(position.z, -1.0f, kTolerance);
    EXPECT_NEAR(colour.x, 0.75f, kTolerance);
    EXPECT_NEAR(colour.w, 0.25f, kTolerance);
    // A quarter of the 90 degree turn. The angle is recovered from the quaternion and compared in
    // degrees, hence the wider tolerance.
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 22.5f, 1e-2f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    FloatTo(10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    value = 4.0f;  // a change in the same frame as the tween is made
    world.Frame(0.25f);
    // Half the delay is still to run, so the setter must not have been called, not even to write
    // back the current value.
    EXPECT_EQ(sets, 0);
    value = 6.0f;
    // This frame uses up the 0.5 s delay exactly. The start is read now, as 6, and no time is left
    // over to move by.
    world.Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 6.0f);
    world.Frame(0.25f);
    world.Frame(0.25f);
    // Half of the second has run since the delay, so 6 + (10 - 6) * 0.5 = 8. A start taken at
    // creation would give 5, and one taken from the earlier change to 4 would give 7.
    EXPECT_NEAR(value, 8.0f, kTolerance);
}

TEST_F(TweenTest, ZeroDurationSetsTheEndInItsFirstStepAndCompletes) {
    Tween tween = FloatTo(5.0f, 0.0f).OnComplete([this] { ++completions; });
    // Even with no duration, the setter waits for a step; making the tween must not change the
    // value.
    EXPECT_EQ(value, 0.0f);
    world.Step(1);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

// One way to stop a tween a quarter of the way through, with the value and the callback count it
// must leave. When viaComplete is set, Complete is called and the complete flag is not read.
struct KillCase {
    const char* name;
    bool complete;
    bool viaComplete;
    float expectedValue;
    int expectedCompletions;
};

class TweenKill : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKill, KillStandsStillCompleteJumpsToTheEnd) {
    const KillCase& c = GetParam();
    Tween tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    world.Frame(0.25f);
    if (c.viaComplete) {
        tween.Complete();
    } else {
        tween.Kill(c.complete);
    }
    // Linear from 0 to 10 over 1 s stands at 2.5 after 0.25 s. A plain kill leaves it there
    // without the callback, while completing jumps to 10 and runs the callback once. Both take
    // effect at once, with no step in between.
    EXPECT_NEAR(value, c.expectedValue, kTolerance);
    EXPECT_EQ(completions, c.expectedCompletions);
    EXPECT_FALSE(tween.IsActive());
    world.Step(60);
    EXPECT_NEAR(value, c.expectedValue, kTolerance);
    // A dead handle ignores everything.
    tween.SetEase(Ease::OutBack).SetLoops(3).OnComplete([this] { completions += 100; }).Kill(true);
    // The late callback would add 100, so a wrong count here shows that the dead handle still
    // accepted a callback and ran it.
    EXPECT_EQ(completions, c.expectedCompletions);
}

// The last argument turns each case's name into the test's suffix. GoogleTest needs these to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tween, TweenKill,
    ::testing::Values(KillCase{"Kill", false, false, 2.5f, 0}, KillCase{"KillComplete", true, false, 10.0f, 1},
        KillCase{"Complete", true, true, 10.0f, 1}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EmptyHandleIsInert) {
    Tween tween;
    EXPECT_FALSE(tween.IsActive());
    // The setters must still return a usable handle when there is no tween behind them, or the
    // chain could not go on to Kill.
    tween.SetEase(Ease::Linear).SetDelay(1.0f).Kill(true);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTest, StandsStillAtTimeScaleZero) {
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    world.Frame(0.25f);
    world.Frame(0.25f);
    EXPECT_NEAR(value, 5.0f, kTolerance);
    world.GetTime().SetTimeScale(0.0f);
    const int setsBefore = sets;
    world.Step(120);
    EXPECT_NEAR(value, 5.0f, kTolerance);
    // The engine must leave the setter alone while time stands still. Checking the value alone
    // would miss a tween that keeps writing the same 5.
    EXPECT_EQ(sets, setsBefore);
    world.GetTime().SetTimeScale(1.0f);
    world.Frame(0.25f);
    // The 120 stopped steps count for nothing: the tween goes on from 5, and another quarter
    // second adds 2.5.
    EXPECT_NEAR(value, 7.5f, kTolerance);
}

// With a time scale of 0 no game time passes, yet a tween with neither duration nor delay needs
// none and must finish in the next step. The second tween differs just in its delay, which cannot
// run out.
TEST_F(TweenTest, ASetAtOnceAppliesEvenWhileTimeStandsStill) {
    world.GetTime().SetTimeScale(0.0f);
    Tween atOnce = FloatTo(1.0f, 0.0f).OnComplete([this] { ++completions; });
    float delayed = 0.0f;
    world.Tweens().To([&] { return delayed; }, [&](float v) { delayed = v; }, 1.0f, 0.0f).SetDelay(0.1f);
    world.Step(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(atOnce.IsActive());
    world.Step(30);
    EXPECT_EQ(delayed, 0.0f);  // a delay is game time, which stands still
}

TEST_F(TweenTest, RunsInScaledTime) {
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    world.GetTime().SetTimeScale(0.5f);
    world.Frame(0.2f);
    // 0.2 s at half speed is 0.1 s of game time, a tenth of the way to 10.
    EXPECT_NEAR(value, 1.0f, kTolerance);
}

TEST_F(TweenTest, EndlessRestartLoopsKeepRunningFromTheStart) {
    value = 2.0f;
    Tween tween = FloatTo(4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([this] { ++completions; });
    for (int i = 0; i < 42; ++i) world.Frame(0.25f);  // 10.5 s: halfway through the eleventh loop
    // Each loop starts again from 2, the value read at the start, so halfway through one is 2 + (4
    // - 2) * 0.5 = 3. A loop that never ends must not report completion, however many rounds it
    // has made.
    EXPECT_NEAR(value, 3.0f, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, YoyoLoopsPlayBackwardsAndAnEvenCountEndsAtTheStart) {
    // Each direction counts as one loop, so two loops are 1 s out and 1 s back.
    Tween tween = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    for (int i = 0; i < 5; ++i) world.Frame(0.25f);
    // 1.25 s in, the tween is a quarter of the way back: 1 - 0.25 = 0.75.
    EXPECT_NEAR(value, 0.75f, kTolerance);
    world.Frame(0.25f);
    EXPECT_NEAR(value, 0.5f, kTolerance);
    world.Frame(0.25f);
    // This takes the total to 2.05 s, past both loops, so the value must rest at the start and not
    // at the end it was given.
    world.Frame(0.3f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, OnCompleteMayStartATweenThatMovesFromTheNextStep) {
    // Declared before the callback that captures it by reference, so that it is still there when
    // the callback fills it in.
    Tween second;
    FloatTo(1.0f, 0.25f).OnComplete([this, &second] {
        second = FloatTo(3.0f, 0.5f).SetEase(Ease::Linear);
        EXPECT_TRUE(second.IsActive());
    });
    world.Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);  // the new tween has not moved yet
    world.Frame(0.25f);
    // The second tween read its start as 1, where the first one ended. Half of its 0.5 s gives 1 +
    // (3 - 1) * 0.5 = 2.
    EXPECT_NEAR(value, 2.0f, kTolerance);
    world.Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, OnCompleteMayKillItselfAndOtherTweens) {
    float other = 0.0f;
    Tween otherTween =
        world.Tweens().To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Declared apart from its assignment because the callback captures the handle by reference and
    // uses it to kill its own tween.
    Tween first;
    first = FloatTo(1.0f, 0.25f).OnComplete([&] {
        first.Kill(true);  // already complete: a no-op
        otherTween.Kill();
        ++completions;
    });
    world.Frame(0.25f);
    world.Frame(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(otherTween.IsActive());
    // The other tween moved by 0.25 in the first frame and was killed in it, so the second frame
    // must not take it to 0.5.
    EXPECT_NEAR(other, 0.25f, kTolerance);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectWithoutCompleting) {
    GameObject& object = world.GetScene().CreateObject("badge");
    Tween tween = FloatTo(1.0f, 1.0f).SetLink(object).OnComplete([this] { ++completions; });
    // Has no SetLink call, yet it must end with the object too: its target Transform goes away
    // with it.
    Tween move = DOLocalMove(object.GetTransform(), glm::vec3(5.0f), 1.0f);
    world.Step(3);
    // Taken before Destroy, so that a setter call from the destruction, the late Complete or the
    // steps after it would show.
    const int setsBefore = sets;
    world.GetScene().Destroy(object);
    tween.Complete();  // too late: the object is gone
    world.Step(90);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TransformShortcutsReachTheirTargets) {
    Transform& parent = world.GetScene().CreateObject("parent").GetTransform();
    parent.SetLocalPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    Transform& transform = world.GetScene().CreateObject("child", &parent).GetTransform();
    // The target is in world space. With the parent at x = 10, a world x of 1 has to come out as a
    // local x of 1 - 10 = -9.
    DOMove(transform, glm::vec3(1.0f, 2.0f, 3.0f), 0.5f);
    DOScale(transform, 2.0f, 0.5f);
    DORotate(transform, glm::vec3(0.0f, 90.0f, 0.0f), 0.5f);
    world.Step(40);
    EXPECT_NEAR(glm::distance(transform.Position(), glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, kTolerance);
    EXPECT_NEAR(glm::distance(transform.LocalPosition(), glm::vec3(-9.0f, 2.0f, 3.0f)), 0.0f, kTolerance);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(2.0f));
    // A turn of 90 degrees about y carries the +z axis onto +x, so forward must now be +x.
    EXPECT_NEAR(glm::length(transform.Forward() - glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, kTolerance);
}

TEST_F(TweenTest, RelativeMoveAddsToTheCurrentPosition) {
    Transform& transform = world.GetScene().CreateObject("picture").GetTransform();
    transform.SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    DOLocalMove(transform, glm::vec3(0.0f, 10.0f, 0.0f), 0.5f).SetRelative();
    world.Step(40);
    // The given vector is an offset and not a target: 2 + 10 = 12 in y, with x and z unchanged.
    EXPECT_NEAR(glm::distance(transform.LocalPosition(), glm::vec3(1.0f, 12.0f, 3.0f)), 0.0f, kTolerance);
}

// Two relative tweens on one scale must each add their own change. From a scale of 1, the sum is 1
// + 1 + (0.5, 0, -0.5) = (2.5, 2, 1.5). If each wrote its own start plus offset, the later writer
// would wipe out the other's share.
TEST_F(TweenTest, RelativeScalingsRunningTogetherCompose) {
    Transform& transform = world.GetScene().CreateObject("medal").GetTransform();
    DOScale(transform, 1.0f, 0.5f).SetRelative();
    DOScale(transform, glm::vec3(0.5f, 0.0f, -0.5f), 1.0f).SetRelative();
    world.Step(30);
    // The shorter tween alone brings x to 2, so anything above that comes from the longer one,
    // which is still running.
    EXPECT_GT(transform.LocalScale().x, 2.0f);
    world.Step(40);
    EXPECT_NEAR(glm::distance(transform.LocalScale(), glm::vec3(2.5f, 2.0f, 1.5f)), 0.0f, kTolerance);
    DOScale(transform, -1.0f, 0.25f).SetRelative();
    world.Step(20);
    EXPECT_NEAR(glm::distance(transform.LocalScale(), glm::vec3(1.5f, 1.0f, 0.5f)), 0.0f, kTolerance);
}

// Every value a punch or shake of a vec3 takes, frame by frame, from its start.
std::vector<glm::vec3> Track(World& world, glm::vec3& target, Tween tween) {
    std::vector<glm::vec3> values;
    // The step count is bounded so that a tween that never ends fails instead of hanging. EXPECT
    // is used because ASSERT needs a function returning void.
    EXPECT_TRUE(test::StepUntil([&] { return !tween.IsActive(); },
                                [&] {
                                    world.Step(1);
                                    // Sampled after the step, so the last entry is the value left
                                    // by the step that ended the tween.
                                    values.push_back(target);
                                },
                                600));
    return values;
}

TEST_F(TweenTest, PunchSwingsBothWaysWithinItsVectorAndEndsExactlyAtTheStart) {
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    const glm::vec3 punch(0.5f, 0.0f, -1.0f);
    glm::vec3 scale = start;
    Tween tween = world.Tweens().Punch([&] { return scale; }, [&](glm::vec3 v) { scale = v; }, punch, 0.8f, 5, 0.5f);
    const std::vector<glm::vec3> values = Track(world, scale, tween);
    ASSERT_FALSE(values.empty());
    float highest = 0.0f;
    float lowest = 0.0f;
    for (const glm::vec3& v : values) {
        // Gives the offset as a share of the punch: 1 is the full vector, 0 the start, below 0 the
        // far side. It needs a punch.x other than 0.
        const float along = (v.x - start.x) / punch.x;  // the offset stays on the punch line
        EXPECT_NEAR(v.z - start.z, along * punch.z, kTolerance);
        EXPECT_EQ(v.y, start.y);
        highest = std::max(highest, along);
        lowest = std::min(lowest, along);
    }
    EXPECT_LE(highest, 1.0f + kTolerance);
    EXPECT_GT(highest, 0.8f);
    EXPECT_LT(lowest, -0.1f);  // swings back past the start
    EXPECT_GE(lowest, -0.5f - kTolerance);  // by at most the elasticity
    // Compared without tolerance, since a remainder would add up over repeated punches.
    EXPECT_EQ(values.back(), start);
}

TEST_F(TweenTest, PunchWithOneVibrationOnlySwingsOut) {
    Transform& medal = world.GetScene().CreateObject("medal").GetTransform();
    glm::vec3 scale = medal.LocalScale();
    // The elasticity is at its full 1.0 here, so staying at or above the start must come from the
    // single vibration and not from a weak swing back.
    Tween tween = DOPunchScale(medal, glm::vec3(0.5f), 0.8f, 1, 1.0f);
    std::vector<glm::vec3> values;
    ASSERT_TRUE(test::StepUntil([&] { return !tween.IsActive(); },
                                [&] {
                                    world.Step(1);
                                    values.push_back(medal.LocalScale());
                                },
                                600));
    for (const glm::vec3& v : values) EXPECT_GE(v.x, scale.x);
    EXPECT_EQ(values.back(), scale);
}

// Runs one shake in a World of its own, so that the result depends on the seed and arguments and
// not on earlier runs. Returns the camera's offsets from its rest position, one per step.
std::vector<glm::vec3> ShakeRun(std::uint32_t seed, glm::vec3 strength, bool fadeOut) {
    World world(seed);
    Transform& camera = world.GetScene().CreateObject("camera").GetTransform();
    camera.SetLocalPosition(glm::vec3(0.0f, 5.0f, -10.0f));
    Tween tween = DOShakePosition(camera, 0.5f, strength, 10, 90.0f, false, fadeOut);
    std::vector<glm::vec3> values;
    EXPECT_TRUE(test::StepUntil([&] { return !tween.IsActive(); },
                                [&] {
                                    world.Step(1);
                                    values.push_back(camera.LocalPosition() - glm::vec3(0.0f, 5.0f, -10.0f));
                                },
                                600));
    return values;
}

TEST(TweenShake, StaysWithinItsStrengthAndEndsExactlyAtTheStart) {
    const glm::vec3 strength(0.3f, 0.6f, 0.0f);
    // Without fading, nothing shrinks the shake towards its end, so the return to the start has to
    // hold in that case as well.
    for (const bool fadeOut : {true, false}) {
        const std::vector<glm::vec3> offsets = ShakeRun(7, strength, fadeOut);
        ASSERT_GT(offsets.size(), 20u);
        float largest = 0.0f;
        for (const glm::vec3& offset : offsets) {
            EXPECT_LE(std::abs(offset.x), strength.x + kTolerance);
            EXPECT_LE(std::abs(offset.y), strength.y + kTolerance);
            // An axis with no strength must not move at all, so this is exact.
            EXPECT_EQ(offset.z, 0.0f);
            largest = std::max(largest, glm::length(offset));
        }
        // Keeps the upper bounds from passing on a shake that hardly moves.
        EXPECT_GT(largest, 0.1f);
        EXPECT_EQ(offsets.back(), glm::vec3(0.0f));
    }
}

TEST(TweenShake, SameSeedSameShakeOtherSeedOtherShake) {
    const glm::vec3 strength(1.0f);
    // Compares the vectors whole: the same number of steps and exactly equal offsets in each.
    EXPECT_EQ(ShakeRun(3, strength, true), ShakeRun(3, strength, true));
    EXPECT_NE(ShakeRun(3, strength, true), ShakeRun(4, strength, true));
}

}  // namespace
}  // namespace plunge
