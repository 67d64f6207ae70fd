/*
 * Checks how a Sequence lays tweens, gaps and callbacks on one timeline and plays them. The
 * fixture's tests step a bare TweenEngine by hand and read the floats its tweens write and the log
 * its callbacks fill; the last two run inside a World, where the tweens move real objects. Once a
 * tween is added to a sequence, the sequence's time drives it, so loops, easing and kills reach
 * the children through their parent.
 */
#include "engine/math/Random.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"
#include "support/Bounded.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plunge {
namespace {

using ::testing::ElementsAre;

constexpr float kTolerance = 1e-4f;

// Three floats and an event log behind a TweenEngine driven by hand.
class SequenceTest : public ::testing::Test {
protected:
    // The getter and setter hold a reference to the target, so the float must outlive the tween.
    // The ease is set outright because a tween without one follows a curve, and the expected
    // values here are plain fractions of the time.
    Tween Linear(float& target, float end, float duration) {
        return tweens.To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<std::string> log;
    // Must stay above the engine, which is built from it: members are constructed in the order
    // they are declared.
    Random random{1};
    TweenEngine tweens{random};
};

TEST_F(SequenceTest, AppendPlaysInTurnAndJoinPlaysAlongside) {
    Sequence sequence = tweens.CreateSequence()
                            .Append(Linear(a, 1.0f, 1.0f))
                            .Join(Linear(b, 2.0f, 1.0f))
                            .Append(Linear(c, 1.0f, 0.5f))
                            .OnComplete([this] { log.push_back("done"); });
    tweens.Step(0.5f);
    EXPECT_NEAR(a, 0.5f, kTolerance);
    EXPECT_NEAR(b, 1.0f, kTolerance);
    EXPECT_EQ(c, 0.0f);
    // Now at 1.25 s: the first pair ended at 1 s, and c is 0.25 s into its 0.5 s.
    tweens.Step(0.75f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_NEAR(c, 0.5f, kTolerance);
    EXPECT_TRUE(sequence.IsActive());
    tweens.Step(0.25f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_THAT(log, ElementsAre("done"));
}

TEST_F(SequenceTest, CallbacksFireOnceWhenTheTimePassesThem) {
    // Inserting at 0.5 s does not move the end of the timeline, so the callback appended after it
    // still lands at 1 s.
    tweens.CreateSequence()
        .AppendCallback([this] { log.push_back("start"); })
        .Append(Linear(a, 1.0f, 1.0f))
        .InsertCallback(0.5f, [this] { log.push_back("half"); })
        .AppendCallback([this] { log.push_back("end"); })
        .OnComplete([this] { log.push_back("complete"); });
    tweens.Step(0.25f);
    EXPECT_THAT(log, ElementsAre("start"));
    tweens.Step(0.2f);
    EXPECT_THAT(log, ElementsAre("start"));
    // These two steps reach 0.55 s and 0.65 s; only the first crosses the mark at 0.5 s.
    tweens.Step(0.1f);
    tweens.Step(0.1f);
    EXPECT_THAT(log, ElementsAre("start", "half"));
    tweens.Step(1.0f);
    EXPECT_THAT(log, ElementsAre("start", "half", "end", "complete"));
}

TEST_F(SequenceTest, ABigStepOverSeveralLoopsFiresEachCallbackInEveryLoop) {
    int early = 0;
    int late = 0;
    Sequence sequence = tweens.CreateSequence()
                            .Append(Linear(a, 1.0f, 0.5f))
                            .InsertCallback(0.1f, [&] { ++early; })
                            .InsertCallback(0.4f, [&] { ++late; })
                            .SetLoops(-1);
    tweens.Step(2.25f);  // four whole loops and half of the fifth
    // The fifth loop stands at 0.25 s, past the early callback at 0.1 s but short of the late one
    // at 0.4 s.
    EXPECT_EQ(early, 5);
    EXPECT_EQ(late, 4);
    EXPECT_NEAR(a, 0.5f, kTolerance);
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(SequenceTest, EndlessLoopsRestartChildrenFromTheirRecordedStart) {
    a = 2.0f;
    Sequence sequence = tweens.CreateSequence()
                            .Append(Linear(a, 4.0f, 1.0f))
                            .Append(Linear(b, 1.0f, 1.0f))
                            .SetLoops(-1)
                            .OnComplete([this] { log.push_back("complete"); });
    for (int i = 0; i < 200; ++i) tweens.Step(0.25f);  // 50 s, 25 loops
    // Half a second into a 2 s loop, a is midway from its recorded 2 to 4, and b is back at its
    // start. Had a started again from where the last loop left it, it would stay at 4.
    tweens.Step(0.5f);
    EXPECT_NEAR(a, 3.0f, 1e-3f);
    EXPECT_EQ(b, 0.0f);
    tweens.Step(1.0f);
    EXPECT_EQ(a, 4.0f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_TRUE(log.empty());
}

// A pulse: down to 0.6, then back up to 1, forever. The second child must not hold the value
// at its own start while the first one plays in a later loop.
TEST_F(SequenceTest, TwoChildrenOnOneValueKeepPulsingInEveryLoop) {
    a = 1.0f;
    tweens.CreateSequence().Append(Linear(a, 0.6f, 0.9f)).Append(Linear(a, 1.0f, 0.9f)).SetLoops(-1);
    for (int loop = 0; loop < 3; ++loop) {
        // Each step is half of one child, so a loop passes through 0.8, 0.6, 0.8 and 1.
        tweens.Step(0.45f);
        EXPECT_NEAR(a, 0.8f, 1e-3f) << "loop " << loop;
        tweens.Step(0.45f);
        EXPECT_NEAR(a, 0.6f, 1e-3f) << "loop " << loop;
        tweens.Step(0.45f);
        EXPECT_NEAR(a, 0.8f, 1e-3f) << "loop " << loop;
        tweens.Step(0.45f);
        EXPECT_NEAR(a, 1.0f, 1e-3f) << "loop " << loop;
    }
}

TEST_F(SequenceTest, TheSequenceEaseBendsTimeWhileChildrenKeepTheirEase) {
    // The inner SetEase belongs to the tween b, the outer one to the sequence. Halfway through,
    // InQuad turns 0.5 s into 0.25 s, and each child then applies its own ease to that.
    tweens.CreateSequence().Append(Linear(a, 1.0f, 1.0f)).Join(Linear(b, 1.0f, 1.0f).SetEase(Ease::OutQuad))
        .SetEase(Ease::InQuad);
    tweens.Step(0.5f);
    EXPECT_NEAR(a, 0.25f, kTolerance);     // InQuad(0.5)
    EXPECT_NEAR(b, 0.4375f, kTolerance);   // OutQuad(InQuad(0.5))
}

TEST_F(SequenceTest, GrowAndSettleFromZeroAtOnce) {
    a = 1.0f;
    Sequence sequence = tweens.CreateSequence()
                            .Append(tweens.To([this] { return a; }, [this](float v) { a = v; }, 0.0f, 0.0f))
                            .Append(tweens.To([this] { return a; }, [this](float v) { a = v; }, 1.5f, 0.2f))
                            .Append(tweens.To([this] { return a; }, [this](float v) { a = v; }, 1.0f, 0.2f));
    // The zero-length tween has already put a at 0, and the next one takes its start from there,
    // not from the 1 that a held when the sequence was built.
    tweens.Step(0.01f);
    EXPECT_LT(a, 0.2f);
    tweens.Step(0.19f);
    EXPECT_NEAR(a, 1.5f, kTolerance);
    tweens.Step(0.1f);
    // These tweens set no ease and follow OutQuad, which is 0.75 at half time, so a has covered
    // three quarters of the way from 1.5 to 1.
    EXPECT_NEAR(a, 1.5f - 0.5f * 0.75f, kTolerance);
    tweens.Step(0.1f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillStopsEverythingWhereItStands) {
    Tween child = Linear(a, 1.0f, 1.0f);
    Sequence sequence = tweens.CreateSequence()
                            .Append(child)
                            .AppendCallback([this] { log.push_back("end"); })
                            .OnComplete([this] { log.push_back("complete"); });
    tweens.Step(0.25f);
    // A plain kill neither finishes the tweens nor fires the callbacks still ahead, and it ends
    // the child along with its sequence.
    sequence.Kill();
    tweens.Step(1.0f);
    EXPECT_NEAR(a, 0.25f, kTolerance);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(child.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, KillCompletingRunsTheRestOfTheTimeline) {
    Sequence sequence = tweens.CreateSequence()
                            .Append(Linear(a, 1.0f, 1.0f))
                            .AppendCallback([this] { log.push_back("end"); })
                            .Append(Linear(b, 1.0f, 1.0f))
                            .SetLoops(-1)
                            .OnComplete([this] { log.push_back("complete"); });
    tweens.Step(0.25f);
    // Completing an endless sequence plays out the current loop alone, then fires OnComplete once.
    sequence.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_THAT(log, ElementsAre("end", "complete"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    Tween child = Linear(a, 1.0f, 1.0f);
    tweens.CreateSequence().AppendInterval(1.0f).Append(child);
    tweens.Step(0.5f);
    EXPECT_EQ(a, 0.0f);
    // A waiting child is alive but does not count as playing; its sequence starts it when the 1 s
    // interval has passed.
    EXPECT_TRUE(child.IsActive());
    EXPECT_FALSE(child.IsPlaying());
    tweens.Step(0.75f);
    EXPECT_NEAR(a, 0.25f, kTolerance);
}

TEST_F(SequenceTest, ACallbackMayKillItsSequenceAndStartAnother) {
    // Both handles are declared before the sequence is built because its callback refers to them
    // by reference.
    Sequence first;
    Sequence second;
    first = tweens.CreateSequence()
                .Append(Linear(a, 1.0f, 1.0f))
                .InsertCallback(0.5f, [&] {
                    // The kill comes while the sequence is being stepped, so the engine has to
                    // cope with a change to its tweens in the middle of an update.
                    first.Kill();
                    second = tweens.CreateSequence().Append(Linear(b, 1.0f, 1.0f));
                })
                .Append(Linear(c, 1.0f, 1.0f));
    tweens.Step(0.75f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // A sequence started during a step gets none of that step's time; it first moves on the next
    // one.
    EXPECT_EQ(b, 0.0f);
    tweens.Step(1.5f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST(SequenceOnObjects, RelativeMovesUnderABounceEaseEndWhereTheyBegan) {
    World world;
    Transform& badge = world.GetScene().CreateObject("badge").GetTransform();
    badge.SetLocalPosition(glm::vec3(5.0f, 5.0f, 0.0f));
    TweenEngine& tweens = world.Tweens();
    // A second relative move on the same object adds to the sequence's moves.
    DOLocalMove(badge, glm::vec3(0.0f, 0.0f, 1.0f), 0.5f).SetRelative();
    Sequence sequence = tweens.CreateSequence()
                            .Insert(0.0f, DOLocalMove(badge, glm::vec3(-200.0f, 100.0f, 0.0f), 0.0f).SetRelative())
                            .Insert(0.0f, DOLocalMove(badge, glm::vec3(200.0f, -100.0f, 0.0f), 0.5f).SetRelative())
                            .Insert(0.5f, DOScale(badge, 1.0f, 1.0f))
                            .SetEase(Ease::OutBounce);
    // The zero-length move jumps by -200 in x at once, while the move that cancels it has barely
    // begun.
    world.Step(1);
    EXPECT_LT(badge.LocalPosition().x, -150.0f);
    ASSERT_TRUE(test::StepUntil([&] { return !sequence.IsActive(); }, [&] { world.Step(1); }, 600));
    // The two sequence moves cancel out, leaving 5, 5 and the separate move's 1 in z. The ease
    // sends the sequence's time backwards between bounces, so a move applied twice or undone once
    // too often would show here.
    EXPECT_NEAR(glm::distance(badge.LocalPosition(), glm::vec3(5.0f, 5.0f, 1.0f)), 0.0f, 1e-3f);
}

TEST(SequenceOnObjects, LinkedSequenceDiesWithItsObject) {
    // Declared before the world so that it is destroyed after it, as the callbacks write to it by
    // reference.
    std::vector<std::string> log;
    World world;
    GameObject& gauge = world.GetScene().CreateObject("gauge");
    Sequence sequence = world.Tweens()
                            .CreateSequence()
                            .Append(DOScale(gauge.GetTransform(), 2.0f, 1.0f))
                            .AppendCallback([&] { log.push_back("end"); })
                            .OnComplete([&] { log.push_back("complete"); })
                            .SetLink(gauge);
    world.Step(10);
    world.GetScene().Destroy(gauge);
    // Two seconds of frames, enough for the 1 s timeline to have ended and logged both lines had
    // it lived on.
    world.Step(120);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace plunge
