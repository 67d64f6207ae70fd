/*
 * Runs scripted sequences of attempts, lobbies and presses through the rule that decides when the
 * lobby offers to show the clearing dive. Each case is a list of steps fed in order to one fresh
 * object, so its count of fails and its memory of past offers carry from step to step. Only the
 * lobby steps check anything.
 */
#include "ui/screens/ShowMeOffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plunge {
namespace {

// One step of a run: an attempt ends on a stage (cleared or not), a lobby opens on one (and
// whether it offers), or the player presses "Show me".
struct Step {
    enum Kind { Fail, Clear, Lobby, Press } kind;
    int stage = 3;
    bool offered = false;  // for Lobby: expected
};

// These builders let a case read as a sentence; stage 3 is assumed unless another is given.
constexpr Step Fail(int stage = 3) { return {Step::Fail, stage}; }
constexpr Step Clear(int stage = 3) { return {Step::Clear, stage}; }
constexpr Step Offers(int stage = 3) { return {Step::Lobby, stage, true}; }
constexpr Step Quiet(int stage = 3) { return {Step::Lobby, stage, false}; }
constexpr Step Press(int stage = 3) { return {Step::Press, stage}; }

struct OfferCase {
    std::string name;
    std::vector<Step> steps;
};

class ShowMeOfferCases : public testing::TestWithParam<OfferCase> {};

TEST_P(ShowMeOfferCases, OffersExactlyWhenItShould) {
    ShowMeOffer offer;
    // Names the failing step in the message, counted from 0.
    int index = 0;
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Fail: offer.AttemptEnded(step.stage, false); break;
            case Step::Clear: offer.AttemptEnded(step.stage, true); break;
            case Step::Press: offer.Asked(step.stage); break;
            // The second argument says that this lobby may offer; the test at the end passes
            // false.
            case Step::Lobby: EXPECT_EQ(offer.LobbyOpened(step.stage, true), step.offered) << "step " << index; break;
        }
        ++index;
    }
}

// Opening another stage's lobby is enough to reset the count: after two fails on 3 and a look at
// 4, the next fail on 3 is the first again. Once the offer was pressed it stays, even after a
// success.
INSTANTIATE_TEST_SUITE_P(
    Runs, ShowMeOfferCases,
    testing::Values(
        OfferCase{"AfterTheThirdFailInARow", {Fail(), Quiet(), Fail(), Quiet(), Fail(), Offers()}},
        OfferCase{"TheSameLobbyOpenedAgainStillOffers", {Fail(), Fail(), Fail(), Offers(), Offers()}},
        OfferCase{"OnceAStageWhenNotTaken", {Fail(), Fail(), Fail(), Offers(), Fail(), Quiet(), Fail(), Fail(), Fail(), Quiet()}},
        OfferCase{"EveryLobbyOnceAsked", {Fail(), Fail(), Fail(), Offers(), Press(), Fail(), Offers(), Clear(), Offers()}},
        OfferCase{"ASuccessStartsTheCountAgain", {Fail(), Fail(), Clear(), Fail(), Quiet(), Fail(), Quiet(), Fail(), Offers()}},
        OfferCase{"AnotherStageStartsTheCountAgain", {Fail(), Fail(), Quiet(4), Quiet(3), Fail(), Quiet()}},
        OfferCase{"FailsOnAnotherStageDoNotAdd", {Fail(), Fail(), Fail(4), Fail(3), Quiet()}},
        OfferCase{"EachStageItsOwnOffer", {Fail(), Fail(), Fail(), Offers(), Fail(4), Fail(4), Fail(4), Offers(4)}}),
    [](const auto& info) { return info.param.name; });

TEST(ShowMeOffer, WhereItMayNotOfferNothingIsSpent) {
    ShowMeOffer offer;
    for (int i = 0; i < ShowMeOffer::kFailsBeforeOffer; ++i) offer.AttemptEnded(0, false);
    // A lobby that may not offer must leave the offer unspent, so the same count still earns it in
    // the next one.
    EXPECT_FALSE(offer.LobbyOpened(0, false));
    EXPECT_TRUE(offer.LobbyOpened(0, true));
}

}  // namespace
}  // namespace plunge
