/*
 * Calls the reactions of the in-game layer directly and checks what shows after a set number of
 * frames. The fixture builds the layer on a ShowWorld canvas, boots the world and switches the
 * layer on by hand; a test then triggers a reaction, steps the world and reads flags, scales,
 * positions and alphas. Sixty steps make a second, so step counts are animation times in frames.
 * Badges are switched on and off in place, while the flip picture and the amazing effect are
 * destroyed and so are followed by handle.
 */
#include "ShowWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ingame/InGameUI.h"
#include "ui/ingame/InGameUIBuilder.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// Shown reports badges in this order, so an expected list of several names has to follow it. A
// badge left out here would escape the checks that nothing else shows.
constexpr const char* kBadges[] = {"ingame.accuracy.perfect", "ingame.accuracy.great", "ingame.accuracy.nice",
    "ingame.accuracy.splash", "ingame.center.bullseye", "ingame.smash"};

// The in-game layer, shown as during an attempt, with its operations called directly.
class InGameReaction : public ::testing::Test {
protected:
    void SetUp() override {
        ui = &InGameUIBuilder::Build(show.canvas);
        show.world.GetContainer().BindInstance<InGameUI, IInitializable>(*ui);
        show.world.Boot();
        ui->GetGameObject().SetActive(true);
    }

    GameObject& Badge(const char* name) { return ui->GetTransform().Find(name)->GetGameObject(); }
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const char* badge : kBadges) {
            if (Badge(badge).ActiveSelf()) shown.push_back(badge);
        }
        return shown;
    }

    test::ShowWorld show;
    InGameUI* ui = nullptr;
};

struct FlipCase {
    int score;
    const char* picture;
};

class FlipPicture : public InGameReaction, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipPicture, ShowsThePictureOfTheCountOnTheAnchor) {
    ui->FlipReaction(GetParam().score);
    Transform& anchor = *ui->GetTransform().Find("FlipPosition");
    ASSERT_EQ(anchor.ChildCount(), 1);
    GameObject& picture = anchor.Child(0).GetGameObject();
    EXPECT_EQ(picture.GetComponent<Image>()->GetSprite().name, GetParam().picture);
    EXPECT_EQ(picture.GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(0.0f));
    // Taken while the picture exists, since the reference can't be used to ask whether its object
    // is gone.
    Handle<GameObject> handle = picture.GetHandle();
    show.world.Step(67);
    EXPECT_FALSE(handle.Alive());
}

INSTANTIATE_TEST_SUITE_P(Scores, FlipPicture,
    ::testing::Values(FlipCase{1, "ingame.flip.1"}, FlipCase{9, "ingame.flip.9"}, FlipCase{10, "ingame.flip.10"},
        FlipCase{14, "ingame.flip.10"}),
    [](const auto& info) { return "Score" + std::to_string(info.param.score); });

struct AccuracyCase {
    int score;
    const char* badge;
    // The scale at which the badge starts before it shrinks to 1. A better grade starts larger,
    // except that nice and splash share 3.
    float force;
};

class AccuracyBadge : public InGameReaction, public ::testing::WithParamInterface<AccuracyCase> {};

TEST_P(AccuracyBadge, PopsTheBadgeOfTheGradeAtItsStartScale) {
    GameObject& badge = Badge(GetParam().badge);
    // Read before the reaction, which starts the badge about 200 to the left of here and brings it
    // back.
    const glm::vec3 rest = badge.GetTransform().LocalPosition();
    ui->AccuracyReaction(GetParam().score);
    EXPECT_EQ(Shown(), std::vector<std::string>{GetParam().badge});
    show.world.Step(1);
    EXPECT_NEAR(badge.GetTransform().LocalScale().x, GetParam().force, 0.05f);
    EXPECT_FLOAT_EQ(badge.GetComponent<Image>()->Alpha(), 1.0f);
    EXPECT_NEAR(badge.GetTransform().LocalPosition().x, rest.x - 200.0f, 2.0f);
    show.world.Step(89);  // the 1.5 s timeline
    EXPECT_NEAR(glm::distance(badge.GetTransform().LocalPosition(), rest), 0.0f, 1e-3f);
    EXPECT_NEAR(badge.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(badge.ActiveSelf());
    show.world.Step(32);  // and the 0.5 s fade
    EXPECT_FALSE(badge.ActiveSelf());
}

// Each grade is tried at two scores: 10 and 9, 8 and 7, 6 and 5, then 4 and 0.
INSTANTIATE_TEST_SUITE_P(Grades, AccuracyBadge,
    ::testing::Values(AccuracyCase{10, "ingame.accuracy.perfect", 5.0f}, AccuracyCase{9, "ingame.accuracy.perfect", 5.0f},
        AccuracyCase{8, "ingame.accuracy.great", 4.0f}, AccuracyCase{7, "ingame.accuracy.great", 4.0f},
        AccuracyCase{6, "ingame.accuracy.nice", 3.0f}, AccuracyCase{5, "ingame.accuracy.nice", 3.0f},
        AccuracyCase{4, "ingame.accuracy.splash", 3.0f}, AccuracyCase{0, "ingame.accuracy.splash", 3.0f}),
    [](const auto& info) { return "Accuracy" + std::to_string(info.param.score); });

TEST_F(InGameReaction, ADeadCentreEntryShowsTheBullsEyeHalfASecondLater) {
    ui->AccuracyReaction(6);
    ui->CenterReaction(10);
    // 29 frames are 0.483 s, just short of the delay; the two below make 31, or 0.517 s, just past
    // it.
    show.world.Step(29);
    EXPECT_FALSE(Badge("ingame.center.bullseye").ActiveSelf());
    show.world.Step(2);
    GameObject& bullsEye = Badge("ingame.center.bullseye");
    EXPECT_TRUE(bullsEye.ActiveSelf());
    EXPECT_FLOAT_EQ(bullsEye.GetComponent<Image>()->Alpha(), 1.0f);
    // The punch began near frame 30 and takes 48 frames, so by frame 79 it is over and the scale
    // is back at 1.
    show.world.Step(48);  // the 0.8 s punch
    EXPECT_NEAR(bullsEye.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    show.world.Step(62);  // the 1 s fade
    EXPECT_FALSE(bullsEye.ActiveSelf());
}

TEST_F(InGameReaction, ACentreBelowTenShowsNoBullsEye) {
    ui->CenterReaction(9);
    show.world.Step(60);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(InGameReaction, LeavingTheAttemptBeforeHalfASecondDropsThePendingBullsEye) {
    ui->CenterReaction(10);
    show.world.Step(10);
    show.gameManager.gameStateSubject.OnNext(GameStates::GameLoading);
    EXPECT_FALSE(ui->GetGameObject().ActiveSelf());
    // Switched on again so that a bull's-eye merely held up by the hidden layer would get its
    // chance to appear.
    ui->GetGameObject().SetActive(true);
    show.world.Step(60);
    EXPECT_FALSE(Badge("ingame.center.bullseye").ActiveSelf());
}

TEST_F(InGameReaction, TheAmazingEffectSpansTheScreenUntilTheAttemptIsLeft) {
    show.world.GetScreen().SetSize(720, 1280);
    ui->AmazingReaction();
    Transform* effect = ui->GetTransform().Find("AmazingParticle");
    ASSERT_NE(effect, nullptr);
    const glm::vec2 size = effect->GetGameObject().GetComponent<RectTransform>()->Size();
    EXPECT_NEAR(size.x, 720.0f, 1e-3f);
    EXPECT_NEAR(size.y, 360.0f, 1e-3f);
    EXPECT_EQ(effect->LocalPosition(), glm::vec3(0.0f, 400.0f, 0.0f));
    Handle<GameObject> handle = effect->GetGameObject().GetHandle();
    show.gameManager.gameStateSubject.OnNext(GameStates::GameLoading);
    EXPECT_FALSE(handle.Alive());
}

// The scale is sampled at frame 1, near zero, at frame 18, where it has overshot to more than 1.2,
// and at frame 36, where it rests at 1. The fade then has 32 frames for its 30.
TEST_F(InGameReaction, TheSmashBadgeGrowsSettlesAndFades) {
    ui->SmashReaction();
    GameObject& smash = Badge("ingame.smash");
    EXPECT_TRUE(smash.ActiveSelf());
    show.world.Step(1);
    EXPECT_LT(smash.GetTransform().LocalScale().x, 0.1f);
    show.world.Step(17);
    EXPECT_GT(smash.GetTransform().LocalScale().x, 1.2f);
    show.world.Step(18);  // 0.6 s
    EXPECT_NEAR(smash.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(smash.ActiveSelf());
    show.world.Step(32);  // the 0.5 s fade
    EXPECT_FALSE(smash.ActiveSelf());
}

TEST_F(InGameReaction, TheLayerAndTheRetryButtonHideOutsideAnAttempt) {
    GameObject& retry = Badge("ingame.retry");
    // Switched on first, so that the last check sees the push turn it off. That check reads the
    // button's own flag, so hiding the layer around it isn't enough.
    retry.SetActive(true);
    show.gameManager.gameStateSubject.OnNext(GameStates::GameLoading);
    EXPECT_FALSE(ui->GetGameObject().ActiveSelf());
    EXPECT_FALSE(retry.ActiveSelf());
}

}  // namespace
}  // namespace plunge
