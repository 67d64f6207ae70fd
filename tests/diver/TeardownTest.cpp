#include "diver/DiverRig.h"
#include "diver/Player.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace plunge::test {
namespace {

// Frames stepped after the jump, while the feet are still in the launch volume.
class TeardownInJump : public ::testing::TestWithParam<int> {};

TEST_P(TeardownInJump, ShutsDownWithoutLaunching) {
    std::vector<std::string> kinds;  // outlives the rig: the teardown may still record
    auto rig = std::make_unique<DiverRig>();
    rig->world.GetTrace().AddListener([&kinds](const TraceEvent& event) { kinds.push_back(event.kind); });
    rig->StartAttempt();
    rig->gameManager->TryCrouch();
    rig->world.Step(30);
    rig->gameManager->TryJump();
    rig->world.Step(GetParam());
    ASSERT_EQ(rig->Diver().PlayerState(), PlayerStates::Jump);
    ASSERT_TRUE(rig->Events("launch").empty());
    const std::size_t before = kinds.size();

    rig->world.Shutdown();

    EXPECT_EQ(std::count(kinds.begin() + static_cast<std::ptrdiff_t>(before), kinds.end(), "launch"), 0);
    rig.reset();
}

INSTANTIATE_TEST_SUITE_P(Diver, TeardownInJump, ::testing::Values(0, 1),
    [](const auto& info) { return "After" + test::ParamName(info.param) + "Frames"; });

}  // namespace
}  // namespace plunge::test
