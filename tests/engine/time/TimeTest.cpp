#include "engine/world/World.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <vector>

namespace plunge {
namespace {

// Counts the fixed steps of each frame and what the clocks read in them.
struct StepCounter : Component {
    int steps = 0;
    double lastStepSeconds = 0.0;
    void FixedUpdate() override {
        ++steps;
        lastStepSeconds = GetWorld().GetTime().Seconds();
    }
};

class TimeTest : public ::testing::Test {
protected:
    TimeTest() {
        counter = &world.GetScene().CreateObject("counter").AddComponent<StepCounter>();
        world.Boot();
    }
    // Fixed steps in each of the next `frames` frames of 1/60 s.
    std::vector<int> StepsPerFrame(int frames) {
        std::vector<int> steps;
        for (int i = 0; i < frames; ++i) {
            const int before = counter->steps;
            world.Step();
            steps.push_back(counter->steps - before);
        }
        return steps;
    }

    World world;
    StepCounter* counter = nullptr;
};

constexpr long long kFramesPerHour = 60LL * 60 * 60;

TEST_F(TimeTest, AnHourOfFramesKeepsTheFixedStepsOnTheFramesOfTheFirstTenthOfASecond) {
    const std::vector<int> first = StepsPerFrame(6);
    EXPECT_EQ(first, (std::vector<int>{0, 1, 1, 1, 1, 1}));  // 0.1 s: 6 frames, 5 steps
    world.Step(static_cast<int>(kFramesPerHour) - 6);
    const Time& time = world.GetTime();
    // Both clocks count the same ticks: the steps have not drifted against the frames.
    EXPECT_EQ(time.Seconds(), 3600.0);
    EXPECT_EQ(time.UnscaledSeconds(), 3600.0);
    EXPECT_EQ(counter->lastStepSeconds, 3600.0);
    EXPECT_EQ(counter->steps, 3600 * 50);
    EXPECT_EQ(StepsPerFrame(6), first);
}

TEST_F(TimeTest, ClocksStartedHoursInReadAsThoughTheFramesHadBeenPlayed) {
    World played;
    played.Boot();
    played.Step(static_cast<int>(kFramesPerHour) + 3);
    for (long long hours : {1LL, 10LL, 1000LL}) {
        World started;
        started.StartClocksAfter(hours * kFramesPerHour + 3);
        started.Boot();
        const Ticks offset = (hours - 1) * 3600 * Time::kTicksPerSecond;
        EXPECT_EQ(started.GetTime().GameTicks(), played.GetTime().GameTicks() + offset) << hours;
        EXPECT_EQ(started.GetTime().FrameCount(), played.GetTime().FrameCount() + (hours - 1) * kFramesPerHour);
        EXPECT_EQ(started.GetTime().Seconds(), 3600.0 * static_cast<double>(hours) + 0.05);
    }
    // The step phase carries on: 3 frames past the hour, the next frame is the 4th of its tenth.
    World late;
    StepCounter& lateCounter = late.GetScene().CreateObject("counter").AddComponent<StepCounter>();
    late.StartClocksAfter(10 * kFramesPerHour + 3);
    late.Boot();
    StepsPerFrame(3);
    for (int i = 0; i < 12; ++i) {
        const int before = counter->steps;
        const int lateBefore = lateCounter.steps;
        world.Step();
        late.Step();
        EXPECT_EQ(lateCounter.steps - lateBefore, counter->steps - before) << "frame " << i;
    }
}

struct ScaleCase {
    float scale;
    // Scaled ticks of 30 frames of 1/60 s.
    Ticks ticks;
};

class TimeScaleTest : public TimeTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, ThirtyFramesAdvanceWholeTicksWithTheRemainderCarried) {
    world.GetTime().SetTimeScale(GetParam().scale);
    std::vector<Ticks> deltas;
    Ticks last = world.GetTime().GameTicks();
    for (int i = 0; i < 30; ++i) {
        world.Step();
        deltas.push_back(world.GetTime().GameTicks() - last);
        last = world.GetTime().GameTicks();
    }
    EXPECT_EQ(world.GetTime().GameTicks(), GetParam().ticks);
    EXPECT_EQ(counter->steps, GetParam().ticks / Time::kFixedDeltaTicks);
    EXPECT_EQ(world.GetTime().UnscaledTicks(), 30 * World::kHeadlessFrameTicks);
    // A frame never takes more than its share plus the carried part of a tick.
    const double share = 20.0 * GetParam().scale;
    for (Ticks delta : deltas) EXPECT_LT(std::abs(static_cast<double>(delta) - share), 1.0) << delta;
}

// 0 is the tutorial's pause, 1 the game; 0.75 and 0.5 are whole ticks a frame, 0.33 and 0.1
// are not (6.6 and 2 a frame), 0.3333333 is kept to a millionth.
INSTANTIATE_TEST_SUITE_P(Engine, TimeScaleTest,
    ::testing::Values(ScaleCase{0.0f, 0}, ScaleCase{1.0f, 600}, ScaleCase{0.75f, 450}, ScaleCase{0.5f, 300},
        ScaleCase{2.0f, 1200}, ScaleCase{0.33f, 198}, ScaleCase{0.1f, 60}, ScaleCase{1.0f / 3.0f, 199}),
    [](const auto& info) { return "Scale" + test::ParamName(info.param.scale); });

TEST_F(TimeTest, AScaleChangeKeepsThePartOfATickAlreadyOwed) {
    Time& time = world.GetTime();
    time.SetTimeScale(0.33f);
    world.Step(2);  // 13.2 ticks: 13 and 0.2 owed
    EXPECT_EQ(time.GameTicks(), 13);
    time.SetTimeScale(0.0f);
    world.Step(100);
    EXPECT_EQ(time.GameTicks(), 13);
    time.SetTimeScale(0.33f);
    world.Step(3);  // 0.2 + 19.8 = 20 more
    EXPECT_EQ(time.GameTicks(), 33);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 7.0f / 1200.0f);
}

TEST_F(TimeTest, RealFrameTimesRoundToTicksWithTheRemainderCarried) {
    for (int i = 0; i < 10; ++i) world.Frame(0.3f);  // 360.0000143 ticks each
    EXPECT_EQ(world.GetTime().UnscaledTicks(), 3600);
    EXPECT_FLOAT_EQ(world.GetTime().UnscaledDeltaTime(), 0.3f);
    for (int i = 0; i < 7; ++i) world.Frame(0.001);  // 1.2 ticks each
    EXPECT_EQ(world.GetTime().UnscaledTicks(), 3600 + 8);
    world.Frame(-1.0);
    world.Frame(std::numeric_limits<double>::quiet_NaN());
    world.Frame(std::numeric_limits<double>::infinity());
    EXPECT_GT(world.GetTime().UnscaledTicks(), 3608);
    // A scaled frame catches up on a third of a second at most.
    EXPECT_EQ(world.GetTime().DeltaTime(), 1.0f / 3.0f);
}

TEST(Time, TheTimeScaleIsCheckedAndEachChangeReported) {
    Time time;
    std::vector<float> reported;
    time.onTimeScaleChanged = [&](float scale) { reported.push_back(scale); };
    for (float bad : {-0.5f, 101.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(time.SetTimeScale(bad), std::invalid_argument) << bad;
    }
    time.SetTimeScale(0.75f);
    time.SetTimeScale(0.75f);
    time.SetTimeScale(100.0f);
    EXPECT_EQ(reported, (std::vector<float>{0.75f, 100.0f}));
}

TEST_F(TimeTest, TheSpeedFactorRunsOnTopOfTheTimeScaleWhicheverIsSetFirst) {
    struct Case {
        float scale;
        float factor;
        bool factorFirst;
        Ticks ticks;  // in 30 frames of 1/60 s
    };
    const Case cases[] = {
        {1.0f, 0.75f, false, 450}, {1.0f, 0.75f, true, 450}, {0.0f, 0.75f, true, 0},
        {0.5f, 0.75f, false, 225}, {2.0f, 0.75f, true, 900}, {1.0f, 1.0f, false, 600},
    };
    for (const Case& c : cases) {
        World fresh;
        fresh.Boot();
        Time& time = fresh.GetTime();
        if (c.factorFirst) time.SetSpeedFactor(c.factor);
        time.SetTimeScale(c.scale);
        if (!c.factorFirst) time.SetSpeedFactor(c.factor);
        fresh.Step(30);
        EXPECT_EQ(time.GameTicks(), c.ticks) << c.scale << " x " << c.factor;
        // The game reads back the scale it set, not the product.
        EXPECT_EQ(time.TimeScale(), c.scale);
        EXPECT_EQ(time.SpeedFactor(), c.factor);
        EXPECT_EQ(time.UnscaledTicks(), 30 * World::kHeadlessFrameTicks);
    }
}

TEST(Time, TheSpeedFactorIsCheckedAndEachChangeReported) {
    Time time;
    std::vector<float> reported;
    time.onSpeedFactorChanged = [&](float factor) { reported.push_back(factor); };
    for (float bad : {0.0f, -0.75f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(time.SetSpeedFactor(bad), std::invalid_argument) << bad;
    }
    time.SetSpeedFactor(0.75f);
    time.SetSpeedFactor(0.75f);
    time.SetSpeedFactor(1.0f);
    EXPECT_EQ(reported, (std::vector<float>{0.75f, 1.0f}));
}

TEST(Time, AWaitCoversWholeTicksAndFloatSecondsLandOnTheirTick) {
    EXPECT_EQ(Time::TicksCovering(0.12f), 144);  // 0.12f lies a hair above 0.12
    EXPECT_EQ(Time::TicksCovering(0.3f - 0.1f), 240);
    EXPECT_EQ(Time::TicksCovering(0.0201), 25);
    EXPECT_EQ(Time::TicksCovering(0.0), 0);
    EXPECT_EQ(Time::TicksCovering(-3.0), 0);
    EXPECT_EQ(Time::TicksCovering(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_GT(Time::TicksCovering(1e300), 0);
}

}  // namespace
}  // namespace plunge
