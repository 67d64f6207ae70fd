/*
 * Plays the blink, slide and growth effects on a label and compares its alpha, place and scale at
 * chosen frames. The world is booted before an effect is added, so adding one starts it at once,
 * and time then moves only through world.Step, 1/60 s a frame. Switching the object off and on in
 * mid-effect shows whether the start values are remembered or read afresh.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/world/World.h"
#include "ui/ingame/BlinkTextUI.h"
#include "ui/ingame/DropDownTextUI.h"
#include "ui/ingame/ScaleUpTextUI.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// A label at (0, 300) on a booted canvas; each effect goes on its own object.
class EntranceEffect : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas& canvas = UiFactory::CreateCanvas(world.GetScene(), "hud");
        rect = &UiFactory::CreateElement(canvas.Rect(), "label", {0.5f, 0.5f}, {0.0f, 300.0f}, {400.0f, 100.0f});
        label = &rect->GetGameObject().AddComponent<Text>("TAP");
        world.Boot();
    }

    // Both calls fall between two steps, so no game time passes and the restarted effect can be
    // checked at its very start.
    void Reenable() {
        rect->GetGameObject().SetActive(false);
        rect->GetGameObject().SetActive(true);
    }

    World world;
    RectTransform* rect = nullptr;
    Text* label = nullptr;
};

TEST_F(EntranceEffect, BlinkPulsesUpToSixTenthsAndBackToTheFirstSeenColour) {
    label->SetColor({1.0f, 0.5f, 0.0f, 0.3f});
    rect->GetGameObject().AddComponent<BlinkTextUI>(*label);
    world.Step(54);  // 0.9 s
    EXPECT_NEAR(label->Alpha(), 0.6f, 1e-4f);
    // 107 frames in all are 1.783 s, one short of the 108 that make up 1.8 s; hence the wider
    // tolerance below.
    world.Step(53);  // just before the cycle ends at 1.8 s
    EXPECT_NEAR(label->Alpha(), 0.3f, 1e-3f);
    EXPECT_EQ(glm::vec3(label->Color()), glm::vec3(1.0f, 0.5f, 0.0f));
}

TEST_F(EntranceEffect, BlinkRestartsFromTheFirstSeenColourAtEveryEnable) {
    // Starting above 0.6 makes the pulse go down, which shows that 0.6 is a fixed target and not
    // an amount added.
    label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    rect->GetGameObject().AddComponent<BlinkTextUI>(*label);
    world.Step(30);
    Reenable();
    EXPECT_FLOAT_EQ(label->Alpha(), 1.0f);
    world.Step(54);
    EXPECT_NEAR(label->Alpha(), 0.6f, 1e-4f);
}

TEST_F(EntranceEffect, DropDownSlidesUpFromFiftyBelowItsPlace) {
    rect->GetGameObject().AddComponent<DropDownTextUI>(*rect);
    // Checked before any step: the offset, 300 - 50 = 250, is applied as the effect is enabled.
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f, 250.0f));
    world.Step(12);  // 0.2 s
    EXPECT_NEAR(rect->AnchoredPosition().y, 300.0f, 1e-3f);
}

TEST_F(EntranceEffect, DropDownEnabledAgainMidSlideRestartsFromTheFirstSeenPlace) {
    rect->GetGameObject().AddComponent<DropDownTextUI>(*rect);
    world.Step(6);
    Reenable();
    // Taking the place reached in mid-slide as the new base would start the label below 250.
    EXPECT_NEAR(rect->AnchoredPosition().y, 250.0f, 1e-3f);
    world.Step(12);
    EXPECT_NEAR(rect->AnchoredPosition().y, 300.0f, 1e-3f);
    // Twelve more frames show that the label stays put after the slide has ended.
    world.Step(12);
    EXPECT_NEAR(rect->AnchoredPosition().y, 300.0f, 1e-3f);
}

TEST_F(EntranceEffect, ScaleUpGrowsByThreeTenthsAndNeverBeyond) {
    // A start of 2 tells adding from multiplying: 2 + 0.3 = 2.3, while 2 * 1.3 would be 2.6.
    rect->GetTransform().SetLocalScale(glm::vec3(2.0f));
    rect->GetGameObject().AddComponent<ScaleUpTextUI>(*label);
    world.Step(12);
    EXPECT_NEAR(rect->GetTransform().LocalScale().x, 2.3f, 1e-4f);
    Reenable();
    EXPECT_EQ(rect->GetTransform().LocalScale(), glm::vec3(2.0f));
    // Interrupted halfway, the growth must still end at 2.3; counting from the scale reached so
    // far would overshoot.
    world.Step(6);
    Reenable();
    world.Step(30);
    EXPECT_NEAR(rect->GetTransform().LocalScale().x, 2.3f, 1e-4f);
    EXPECT_NEAR(rect->GetTransform().LocalScale().z, 2.3f, 1e-4f);
}

}  // namespace
}  // namespace plunge
