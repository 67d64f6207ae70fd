/*
 * Opens the round power gauge, bends and releases it by direct calls, and checks its parts,
 * verdict and closing animation. An attempt runs Initialize with a point and the minimum, perfect
 * and maximum powers, then FillGauge for the bend, then StopFillGauge, which judges the release
 * and starts the animation that ends by hiding the gauge. Initialize on the same gauge starts the
 * next attempt, even in the middle of that animation. Verdict texts are read back from the trace,
 * and particles are counted in the whole scene.
 */
#include "ShowWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ingame/RoundGaugeUI.h"
#include "ui/ingame/RoundGaugeUIBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace plunge {
namespace {

// Turn about z in degrees, -180 p for a power p.
float ZDegrees(const Transform& transform) { return glm::degrees(glm::eulerAngles(transform.LocalRotation()).z); }

class RoundGauge : public ::testing::Test {
protected:
    void SetUp() override {
        gauge = &RoundGaugeUIBuilder::Build(show.canvas.Rect());
        show.world.Boot();
    }

    Transform& Part(const char* name) { return *gauge->GetTransform().Find(name); }
    Image& PartImage(const char* name) { return *Part(name).GetGameObject().GetComponent<Image>(); }
    Text& Verdict() { return *Part("Verdict").GetGameObject().GetComponent<Text>(); }
    bool Shown(const char* name) { return Part(name).GetGameObject().ActiveSelf(); }
    // The verdict texts set so far.
    std::vector<std::string> Verdicts() const { return show.Values("text", "text"); }

    test::ShowWorld show;
    RoundGaugeUI* gauge = nullptr;
};

TEST_F(RoundGauge, OpensOverThePointWithTheZoneBetweenMinimumAndMaximum) {
    gauge->Initialize({300.0f, 900.0f}, 0.4f, 0.6f, 0.8f);
    EXPECT_TRUE(gauge->GetGameObject().ActiveSelf());
    EXPECT_EQ(glm::vec2(gauge->GetTransform().Position()), glm::vec2(300.0f, 900.0f));
    // The zone covers maximum minus minimum, 0.8 - 0.4 = 0.4, and starts at the minimum, turned by
    // -180 * 0.4 = -72 degrees.
    EXPECT_NEAR(PartImage("Zone").FillAmount(), 0.4f, 1e-6f);
    EXPECT_NEAR(ZDegrees(Part("Zone")), -72.0f, 1e-3f);
    EXPECT_FLOAT_EQ(PartImage("Fill").FillAmount(), 0.0f);
    EXPECT_FALSE(Shown("Flash"));
    EXPECT_FALSE(Shown("Verdict"));
    EXPECT_FALSE(Shown("LastNeedle"));
}

TEST_F(RoundGauge, AZoneWithMaximumBelowMinimumIsEmpty) {
    // 0.5 - 0.7 would give -0.2, which has to come out as an empty fill and not a negative one.
    gauge->Initialize({0.0f, 0.0f}, 0.7f, 0.6f, 0.5f);
    EXPECT_FLOAT_EQ(PartImage("Zone").FillAmount(), 0.0f);
}

TEST_F(RoundGauge, FillFollowsTheBendWhileTheNeedleStopsAboveNinetyEightHundredths) {
    gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
    gauge->FillGauge(0.5f);
    EXPECT_FLOAT_EQ(PartImage("Fill").FillAmount(), 0.5f);
    EXPECT_NEAR(ZDegrees(Part("Needle")), -90.0f, 1e-3f);
    gauge->FillGauge(0.98f);
    EXPECT_NEAR(ZDegrees(Part("Needle")), -176.4f, 1e-3f);
    // At full power the fill goes on to 1, but the needle stays where 0.98 put it, at -180 * 0.98
    // = -176.4 degrees.
    gauge->FillGauge(1.0f);
    EXPECT_FLOAT_EQ(PartImage("Fill").FillAmount(), 1.0f);
    EXPECT_NEAR(ZDegrees(Part("Needle")), -176.4f, 1e-3f);
}

struct VerdictCase {
    const char* name;
    float min;
    float perfect;
    float max;
    float release;
    const char* verdict;  // null: no text
};

class GaugeVerdict : public RoundGauge, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(GaugeVerdict, JudgesTheReleaseAgainstTheStagesPowers) {
    const VerdictCase& c = GetParam();
    gauge->Initialize({0.0f, 0.0f}, c.min, c.perfect, c.max);
    gauge->StopFillGauge(c.release);
    if (c.verdict == nullptr) {
        EXPECT_FALSE(Shown("Verdict"));
        // Covers every text traced so far, so a verdict that was set but left hidden would fail
        // too.
        EXPECT_TRUE(Verdicts().empty());
    } else {
        EXPECT_TRUE(Shown("Verdict"));
        EXPECT_EQ(Verdict().GetText(), c.verdict);
    }
}

// Band edges on powers a float holds exactly: with 0.25 / 0.5 / 0.75 the good band is
// (0.375, 0.625); with perfect 0.025 the insane band's edges are 0 and 0.05 exactly.
INSTANTIATE_TEST_SUITE_P(Edges, GaugeVerdict,
    ::testing::Values(VerdictCase{"Perfect", 0.25f, 0.5f, 0.75f, 0.5f, "INSANE!!"},
        VerdictCase{"InsideInsaneBelow", 0.25f, 0.5f, 0.75f, 0.4751f, "INSANE!!"},
        VerdictCase{"InsideInsaneAbove", 0.25f, 0.5f, 0.75f, 0.5249f, "INSANE!!"},
        VerdictCase{"InsaneUpperEdgeIsOnlyGood", 0.0f, 0.025f, 1.0f, 0.05f, "GOOOD!"},
        VerdictCase{"InsaneLowerEdgeIsNotInsane", 0.0f, 0.025f, 1.0f, 0.0f, nullptr},
        VerdictCase{"JustAboveLowerMidpoint", 0.25f, 0.5f, 0.75f, 0.3751f, "GOOOD!"},
        VerdictCase{"JustBelowUpperMidpoint", 0.25f, 0.5f, 0.75f, 0.6249f, "GOOOD!"},
        VerdictCase{"LowerMidpoint", 0.25f, 0.5f, 0.75f, 0.375f, nullptr},
        VerdictCase{"UpperMidpoint", 0.25f, 0.5f, 0.75f, 0.625f, nullptr},
        VerdictCase{"FarShort", 0.4f, 0.6f, 0.8f, 0.1f, nullptr},
        VerdictCase{"FarLong", 0.4f, 0.6f, 0.8f, 0.95f, nullptr},
        VerdictCase{"ExampleInsane", 0.4f, 0.6f, 0.8f, 0.59f, "INSANE!!"},
        VerdictCase{"ExampleGoodShort", 0.4f, 0.6f, 0.8f, 0.55f, "GOOOD!"},
        VerdictCase{"ExampleGoodLong", 0.4f, 0.6f, 0.8f, 0.66f, "GOOOD!"},
        VerdictCase{"ExampleBelowMidpoint", 0.4f, 0.6f, 0.8f, 0.49f, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundGauge, AnInsaneReleaseSetsOffTheJumpParticle) {
    gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
    gauge->StopFillGauge(0.6f);
    EXPECT_EQ(show.CountObjects("JumpParticle"), 1);
}

TEST_F(RoundGauge, ASecondStopOfTheSameAttemptDoesNothing) {
    gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
    gauge->FillGauge(0.55f);
    gauge->StopFillGauge(0.55f);
    // At the perfect power, this would bring a second verdict and a jump particle if it were
    // judged.
    gauge->StopFillGauge(0.6f);
    // The trace values are dumped as JSON, hence the quotation marks within the string.
    EXPECT_EQ(Verdicts(), std::vector<std::string>{"\"GOOOD!\""});
    EXPECT_EQ(show.CountObjects("GaugeParticle"), 1);
    EXPECT_EQ(show.CountObjects("JumpParticle"), 0);
}

TEST_F(RoundGauge, TheReleaseMarkSitsOnTheNeedleTurnedToThePower) {
    gauge->Initialize({500.0f, 800.0f}, 0.4f, 0.6f, 0.8f);
    gauge->FillGauge(0.5f);
    gauge->StopFillGauge(0.5f);
    Transform* mark = gauge->GetTransform().Find("GaugeParticle");
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(glm::distance(mark->Position(), Part("Needle").Position()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(mark->Rotation()).z), -90.0f, 1e-3f);
    EXPECT_TRUE(Shown("Flash"));
    EXPECT_FLOAT_EQ(PartImage("Flash").FillAmount(), 0.5f);
}

TEST_F(RoundGauge, TheReleaseFlashesHidesTheFillAndEndsAfterOneAndAHalfSeconds) {
    gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
    gauge->StopFillGauge(0.6f);
    // Two frames are 0.033 s and four are 0.067 s, on either side of the 0.05 s at which the fill
    // goes.
    show.world.Step(2);
    EXPECT_TRUE(Shown("Fill"));
    show.world.Step(2);  // past 0.05 s
    EXPECT_FALSE(Shown("Fill"));
    show.world.Step(86);  // 1.5 s
    EXPECT_TRUE(gauge->GetGameObject().ActiveSelf());
    EXPECT_LT(PartImage("Background").Alpha(), 0.05f);
    show.world.Step(4);  // past 1.55 s
    EXPECT_FALSE(gauge->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(PartImage("Background").Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Verdict().Alpha(), 0.0f);
    EXPECT_EQ(gauge->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(RoundGauge, ReducedMotionReleasesWithoutTheFlash) {
    // The plain pass comes first and shows that the flash can be seen at all, without which the
    // zero of the reduced pass would prove little. Both use the same gauge, so the second
    // Initialize also cuts off the first release.
    for (const bool reduced : {false, true}) {
        show.playOptions.reducedMotion.SetValue(reduced);
        gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
        gauge->StopFillGauge(0.6f);
        // The highest alpha over half a second is kept, so the test doesn't depend on the frame in
        // which the flash peaks.
        float brightest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            show.world.Step(1);
            brightest = std::max(brightest, PartImage("Flash").Alpha());
        }
        if (reduced) {
            EXPECT_EQ(brightest, 0.0f);
        } else {
            EXPECT_GT(brightest, 0.5f);
        }
        EXPECT_FALSE(Shown("Fill")) << "the release goes on as ever";
    }
}

TEST_F(RoundGauge, OpeningAgainCutsTheReleaseShortAndRestoresTheAlphas) {
    gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
    gauge->StopFillGauge(0.6f);
    show.world.Step(60);
    gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
    show.world.Step(1);
    EXPECT_FLOAT_EQ(PartImage("Background").Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(PartImage("Needle").Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(PartImage("Flash").Alpha(), 0.0f);
    // The first release had about 0.55 s left when it was cut short, so within these two seconds
    // its ending would have hidden the gauge if it were still running.
    show.world.Step(120);
    EXPECT_TRUE(gauge->GetGameObject().ActiveSelf());
}

TEST_F(RoundGauge, TheNextAttemptOnTheSameStageShowsTheLastRelease) {
    gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
    EXPECT_FALSE(Shown("LastNeedle"));
    // Remembered as the last release: the next opening turns the needle to -180 * 0.25 = -45
    // degrees.
    gauge->StopFillGauge(0.25f);
    gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
    EXPECT_TRUE(Shown("LastNeedle"));
    EXPECT_NEAR(ZDegrees(Part("LastNeedle")), -45.0f, 1e-3f);
    // The remembered release counts for its own stage only, so the first opening on another stage
    // hides the last needle.
    show.dataManager.SetCurrentStage(3);
    gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
    EXPECT_FALSE(Shown("LastNeedle"));
    // No release was made on this stage, yet its second opening shows the needle. It stands at 0,
    // so the 0.25 of the former stage wasn't carried over.
    gauge->Initialize({0.0f, 0.0f}, 0.4f, 0.6f, 0.8f);
    EXPECT_TRUE(Shown("LastNeedle"));
    EXPECT_NEAR(ZDegrees(Part("LastNeedle")), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace plunge
