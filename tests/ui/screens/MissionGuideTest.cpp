#include "support/GameRig.h"

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiName.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

int GuideShows(const GameRig& rig) {
    int shows = 0;
    for (const TraceEvent& event : rig.Events("ui")) {
        if (event.fields["element"] == TraceValue("lobby.guide") && event.fields["shown"].Bool()) ++shows;
    }
    return shows;
}

GameObject& GuidePicture(const GameRig& rig) {
    for (UiName* name : rig.Scene().canvas->GetGameObject().GetComponentsInChildren<UiName>(true)) {
        if (name->Element() == "lobby.guide") return name->GetGameObject();
    }
    throw std::runtime_error("no guide picture");
}

// The picture of the guide on screen, by its sprite's name.
std::string GuideSprite(const GameRig& rig) { return GuidePicture(rig).GetComponent<Image>()->GetSprite().name; }

struct GuideCase {
    int stage;
    const char* sprite;  // empty: no guide
};

class MissionGuideTest : public ::testing::TestWithParam<GuideCase> {
protected:
    void Open() {
        rig.store->SetInt("currentStage", GetParam().stage);
        rig.Boot();
        rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    }
    GameRig rig;
};

TEST_P(MissionGuideTest, ShowsOnItsStageOncePerRun) {
    Open();
    rig.world.Step(2);
    const bool guided = *GetParam().sprite != '\0';
    EXPECT_EQ(GuideShows(rig), guided ? 1 : 0);
    if (guided) {
        EXPECT_EQ(GuideSprite(rig), GetParam().sprite);
    }
    // Back to the same stage's lobby, as after a failure: no second showing in this run.
    rig.world.Step(300);
    rig.Game().gameStateSubject.OnNext(GameStates::InGame);
    rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    rig.world.Step(300);
    EXPECT_EQ(GuideShows(rig), guided ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, MissionGuideTest,
                         ::testing::Values(GuideCase{1, "guide_flip"}, GuideCase{15, "guide_center"},
                                           GuideCase{30, "guide_angle"}, GuideCase{0, ""}, GuideCase{2, ""},
                                           GuideCase{14, ""}, GuideCase{31, ""}),
                         [](const ::testing::TestParamInfo<GuideCase>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

// The guide is on screen 4.4 s; its blocker takes every touch until it has slid out.
TEST(MissionGuideBlockerTest, CatchesTouchesForFourPointFourSeconds) {
    GameRig rig;
    rig.store->SetInt("currentStage", 1);
    rig.Boot();
    const glm::vec3 rest = GuidePicture(rig).GetTransform().Position();
    rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    rig.world.Step(20);  // sliding in from the left
    EXPECT_LT(GuidePicture(rig).GetTransform().Position().x, rest.x);
    rig.world.Step(240);  // 4.33 s: the prompt shows, yet the blocker is still up
    ASSERT_TRUE(rig.Game().PreparedStart());
    rig.Down();
    rig.Up();
    EXPECT_EQ(rig.Game().GameState(), GameStates::Lobby);
    EXPECT_TRUE(rig.GuideShown());
    rig.world.Step(6);  // past 4.4 s
    EXPECT_FALSE(rig.GuideShown());
    EXPECT_EQ(GuidePicture(rig).GetTransform().Position(), rest);
    rig.Down();
    EXPECT_EQ(rig.Game().GameState(), GameStates::InGame);
}

}  // namespace
}  // namespace plunge::test
