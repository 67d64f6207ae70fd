#include "app/TraceJson.h"
#include "core/GameManager.h"
#include "support/GameRig.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plunge {
namespace {

constexpr long long kFramesPerMinute = 60LL * 60;
// The fixed steps fall on the same frames every 6 frames (0.1 s): each dive starts on the same
// frame of that pattern.
constexpr long long kStepPattern = 6;

struct SessionCase {
    const char* name;
    long long startFrames;  // game time already played when the game starts, in frames
    long long idleFrames;   // then played in a lobby before the dive's own lobby
};

// One clearing dive on stage 1 (the built-in session's), after `session`; the trace from the
// first touch on, each event as "frame-after-touch kind fields", and how it ended.
std::vector<std::string> PlayDive(const SessionCase& session) {
    test::GameRig rig;
    rig.world.StartClocksAfter(session.startFrames);
    rig.Boot();
    rig.EnterLobby();
    rig.world.Step(static_cast<int>(session.idleFrames));
    rig.Game().SetCurrentStage(1);
    rig.EnterLobby();
    while (rig.world.GetTime().FrameCount() % kStepPattern != 0) rig.world.Step();
    const std::size_t first = rig.events.size();
    const long long touchFrame = rig.world.GetTime().FrameCount() + 1;
    rig.Down();
    rig.world.Step(35);
    rig.Up();
    rig.world.Step(17);
    rig.Down();
    rig.world.Step(59);
    rig.Up();
    for (int frame = 0; frame < 15 * 60 && rig.Game().SubGameState() == SubGameStates::InGame_Play; ++frame) {
        rig.world.Step();
    }
    std::vector<std::string> lines;
    for (std::size_t i = first; i < rig.events.size(); ++i) {
        const TraceEvent& event = rig.events[i];
        lines.push_back(std::to_string(event.frame - touchFrame) + " " + event.kind + " " + TraceJson::ToJson(event.fields).dump());
    }
    lines.push_back(std::string("ended ") + ToString(rig.Game().SubGameState()));
    return lines;
}

class LongSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(LongSession, ADiveHoursIntoASessionPlaysAsFromAFreshStart) {
    static const std::vector<std::string> fresh = PlayDive({"fresh", 0, 0});
    ASSERT_EQ(fresh.back(), "ended InGame_Success");
    EXPECT_EQ(PlayDive(GetParam()), fresh);
}

// Idle minutes are played frame by frame; the hours are where the clocks start.
INSTANTIATE_TEST_SUITE_P(Core, LongSession,
    ::testing::Values(SessionCase{"TenIdleMinutes", 0, 10 * kFramesPerMinute},
        SessionCase{"AnHourIn", 60 * kFramesPerMinute, 0}, SessionCase{"TenHoursIn", 600 * kFramesPerMinute, 0},
        SessionCase{"AThousandHoursInAndAnIdleMinute", 60'000 * kFramesPerMinute, kFramesPerMinute}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plunge
