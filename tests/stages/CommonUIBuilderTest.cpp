/*
 * Builds the mission interface into a canvas, then drives it through CommonUI, a mission box and
 * the progress bar while stepping the world to run their animations. The tests look elements up by
 * scene path and read back text, colour, size, scale and active state. The fixture builds the
 * interface, binds the GameManager and boots the world before a test body runs, and shuts the
 * world down afterwards.
 */
#include "core/GameManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "stages/CommonUI.h"
#include "stages/CommonUIBuilder.h"
#include "stages/MapProgressUI.h"
#include "stages/MissionBoxUI.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

class CommonUIBuilderTest : public testing::Test {
protected:
    CommonUIBuilderTest() {
        common = &CommonUIBuilder::Build(UiFactory::CreateCanvas(world.GetScene(), "Interface"));
        world.GetContainer().BindInstance<GameManager>(game);
        world.Boot();
    }
    // Runs before the members are destroyed, so game and ui are still alive while the world shuts
    // down.
    ~CommonUIBuilderTest() override { world.Shutdown(); }

    // Has to find inactive objects too, since the boxes are looked up while still hidden.
    GameObject& Find(const std::string& path) { return *world.GetScene().Find("Interface/CommonUI/" + path); }
    Text& Label(const std::string& path) { return *Find(path).GetComponent<Text>(); }
    MissionBoxUI& Box(int i) { return *Find("Box" + std::to_string(i)).GetComponent<MissionBoxUI>(); }
    float MarkScale(const std::string& path) { return Find(path).GetTransform().LocalScale().x; }

    // Declared before ui, which is constructed from it and so is destroyed first.
    World world;
    UiSystem ui{world};
    GameManager game{GameManager::Collaborators{}};
    CommonUI* common = nullptr;
};

TEST_F(CommonUIBuilderTest, ElementsAreNamedAndBoxesStartHidden) {
    ASSERT_EQ(common->BoxCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Find("Box" + std::to_string(i)).GetComponent<UiName>()->Element(), "missions.box" + std::to_string(i));
        EXPECT_FALSE(Find("Box" + std::to_string(i)).ActiveSelf());
    }
    EXPECT_EQ(Find("MapProgress").GetComponent<UiName>()->Element(), "missions.progress");
    EXPECT_FALSE(Find("GoalTutorial").ActiveSelf());
}

TEST_F(CommonUIBuilderTest, BoxShowsScoreAgainstTargetAndPopsItsMark) {
    Box(0).Initialize("FLIP", 3);
    EXPECT_TRUE(Find("Box0").ActiveSelf());
    EXPECT_EQ(Label("Box0/Title").GetText(), "FLIP");
    EXPECT_EQ(Label("Box0/Score").GetText(), "0 / 3");
    EXPECT_EQ(Label("Box0/Score").Color(), MissionBoxUI::kDefaultColor);
    // The last argument picks the look: 0 hides both marks, 1 shows success and 2 shows fail. It
    // is not worked out from the score: 2 of 3 is drawn here with 0 and below with 2.
    common->DrawMissionBox(0, 2, 0);
    EXPECT_EQ(Label("Box0/Score").GetText(), "2 / 3");
    EXPECT_FALSE(Find("Box0/Fail").ActiveSelf());

    common->DrawMissionBox(0, 2, 2);
    EXPECT_EQ(Label("Box0/Score").Color(), MissionBoxUI::kFailColor);
    EXPECT_TRUE(Find("Box0/Fail").ActiveSelf());
    EXPECT_FALSE(Find("Box0/Success").ActiveSelf());
    EXPECT_FLOAT_EQ(MarkScale("Box0/Fail"), 0.0f);
    world.Step(12);  // 0.2 s: grown to its peak
    EXPECT_NEAR(MarkScale("Box0/Fail"), 1.5f, 0.01f);
    world.Step(12);
    EXPECT_NEAR(MarkScale("Box0/Fail"), 1.0f, 0.01f);

    common->DrawMissionBox(0, 4, 1);
    EXPECT_EQ(Label("Box0/Score").GetText(), "4 / 3");
    EXPECT_EQ(Label("Box0/Score").Color(), MissionBoxUI::kSuccessColor);
    EXPECT_TRUE(Find("Box0/Success").ActiveSelf());
    EXPECT_TRUE(Find("Box0/Fail").ActiveSelf());  // the other mark stays as it was

    common->DrawMissionBox(0, 1, 0);
    EXPECT_FALSE(Find("Box0/Success").ActiveSelf());
    EXPECT_FALSE(Find("Box0/Fail").ActiveSelf());
    common->DrawMissionBox(5, 1, 1);  // no such box: nothing
}

TEST_F(CommonUIBuilderTest, BarFillsByQuartersAndPunchesTheMedalAtAGroupsEnd) {
    MapProgressUI& bar = *Find("MapProgress").GetComponent<MapProgressUI>();
    RectTransform& gauge = *Find("MapProgress/Gauge").GetComponent<RectTransform>();
    // Widths go in steps of 151.25: 7 stands at two steps (302.5), 8 at three (453.75) and 10 at
    // none.
    bar.DrawMapProgress(7);
    EXPECT_EQ(Label("MapProgress/StagePlate/Stage").GetText(), "7");
    EXPECT_FLOAT_EQ(gauge.SizeDelta().x, 302.5f);
    bar.FillProgress(8);
    world.Step(45);  // past 0.7 s
    EXPECT_FLOAT_EQ(gauge.SizeDelta().x, 453.75f);
    bar.FillProgress(10);
    // Ten steps are about 0.17 s, inside the medal's punch. The gauge still has the width it got
    // from 8 at this point.
    world.Step(10);
    EXPECT_FLOAT_EQ(gauge.SizeDelta().x, 453.75f);
    EXPECT_GT(Find("MapProgress/Medal").GetTransform().LocalScale().x, 1.0f);
    world.Step(60);
    EXPECT_NEAR(Find("MapProgress/Medal").GetTransform().LocalScale().x, 1.0f, 1e-4f);
    bar.DrawMapProgress(10);
    EXPECT_FLOAT_EQ(gauge.SizeDelta().x, 0.0f);
}

}  // namespace
}  // namespace plunge
