/*
 * Checks which ads each stage's lobby offers and how the interstitial countdown runs. The stage
 * table is a parameterised test; the countdown tests drive a fresh AdPacing through Restart and
 * Advance and ask whether an interstitial is due.
 */
#include "services/AdPacing.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace plunge::test {
namespace {

struct LobbyAdsCase {
    int stage;
    bool interstitial;
    bool rewarded;
    bool banner;
};

void PrintTo(const LobbyAdsCase& c, std::ostream* os) { *os << "stage " << c.stage; }

class AdPacingLobby : public ::testing::TestWithParam<LobbyAdsCase> {};

TEST_P(AdPacingLobby, AdsJoinAsThePlayerGetsFurther) {
    const AdPacing::LobbyAds ads = AdPacing::ForStage(GetParam().stage);
    EXPECT_EQ(ads.interstitial, GetParam().interstitial);
    EXPECT_EQ(ads.rewarded, GetParam().rewarded);
    EXPECT_EQ(ads.banner, GetParam().banner);
}

// Each stage from 0 to 2 adds one ad type, -1 has none, and 9 shows that the full set stays on
// later.
INSTANTIATE_TEST_SUITE_P(Stages, AdPacingLobby,
    ::testing::Values(LobbyAdsCase{-1, false, false, false}, LobbyAdsCase{0, true, false, false},
        LobbyAdsCase{1, true, true, false}, LobbyAdsCase{2, true, true, true}, LobbyAdsCase{9, true, true, true}),
    [](const auto& info) {
        const int stage = info.param.stage;
        // GoogleTest names may not contain a minus sign, so the negative stage gets a word instead
        // of its number.
        return stage < 0 ? "BeforeAnyStage" : "Stage" + std::to_string(stage);
    });

TEST(AdPacingCountdown, ThirtySecondsUntilRestartedAndDueAtExactlyZero) {
    AdPacing pacing;
    // 29.5 and 0.5 are exact in binary, so their sum hits 30 with no rounding to blur the
    // boundary.
    pacing.Advance(29.5f);
    EXPECT_FALSE(pacing.InterstitialDue());
    pacing.Advance(0.5f);
    EXPECT_TRUE(pacing.InterstitialDue());
}

TEST(AdPacingCountdown, NoFloorAndEveryRestartIsAFullInterval) {
    AdPacing pacing;
    pacing.Restart(2);
    // Overshoots the 2 s interval by 48 s; the next restart must not carry that over, so 1.5 s
    // later 0.5 s is still left.
    pacing.Advance(50.0f);
    EXPECT_TRUE(pacing.InterstitialDue());
    pacing.Restart(2);
    pacing.Advance(1.5f);
    EXPECT_FALSE(pacing.InterstitialDue());
    pacing.Restart(0);
    EXPECT_TRUE(pacing.InterstitialDue());
}

TEST(AdPacingCountdown, StandsStillOnFramesWithoutScaledTime) {
    AdPacing pacing;
    pacing.Restart(1);
    for (int i = 0; i < 600; ++i) pacing.Advance(0.0f);
    EXPECT_FALSE(pacing.InterstitialDue());
}

}  // namespace
}  // namespace plunge::test
