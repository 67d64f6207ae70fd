/*
 * Follows the flip picture and the flip label from the call that starts their effect until their
 * object destroys itself. Pictures come from a prefab, while labels are put together by hand from
 * two texts. Since the effect's end destroys the component under test, the tests keep a handle to
 * its object and ask that whether it is alive. Times are counted in frames, with a few frames of
 * slack around the end of life.
 */
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/world/World.h"
#include "ui/ingame/FlipImage.h"
#include "ui/ingame/FlipText.h"
#include "ui/ingame/InGamePrefabs.h"
#include "ui/ingame/NamedSprite.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// Frames of 1/60 s: 48 frames are the 0.8 s rise, 66 the whole 1.1 s.
constexpr int kRiseFrames = 48;
constexpr int kLifeFrames = 66;

class FlipEffect : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &UiFactory::CreateCanvas(world.GetScene(), "hud");
        world.Boot();
    }

    // Each call makes an independent copy, so several pictures can run at once.
    FlipImage& MakePicture() { return *world.GetScene().Instantiate(prefab.Root()).GetComponent<FlipImage>(); }

    // Leaves the two texts in `main` and `outer` for the test to inspect; the outer one sits on a
    // child of the label's object.
    FlipText& MakeLabel() {
        RectTransform& rect = UiFactory::CreateElement(canvas->Rect(), "flipText");
        Text& text = rect.GetGameObject().AddComponent<Text>();
        RectTransform& outerRect = UiFactory::CreateElement(rect, "outer");
        outer = &outerRect.GetGameObject().AddComponent<Text>();
        main = &text;
        return rect.GetGameObject().AddComponent<FlipText>(text, *outer);
    }

    World world;
    Canvas* canvas = nullptr;
    // Must stay declared after `world`, whose scene it is built in during construction.
    Prefab prefab = InGamePrefabs::FlipImage(world.GetScene());
    Text* main = nullptr;
    Text* outer = nullptr;
};

TEST_F(FlipEffect, PictureRisesFadesAndIsGoneAfterOneAndATenthSeconds) {
    FlipImage& picture = MakePicture();
    Handle<GameObject> object = picture.GetGameObject().GetHandle();
    // A wrong scale on purpose: EffectImage has to bring it back to 1.
    picture.GetTransform().SetLocalScale(glm::vec3(3.0f));
    picture.EffectImage(NamedSprite("ingame.flip.3", {420.0f, 180.0f}));
    Image& image = *object->GetComponent<Image>();
    EXPECT_EQ(image.GetSprite().name, "ingame.flip.3");
    EXPECT_EQ(object->GetComponent<RectTransform>()->Size(), glm::vec2(420.0f, 180.0f));
    EXPECT_EQ(picture.GetTransform().LocalScale(), glm::vec3(1.0f));
    const float startY = picture.GetTransform().Position().y;

    world.Step(kRiseFrames);
    EXPECT_NEAR(picture.GetTransform().Position().y - startY, 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
    // 66 - 48 - 2 = 16 frames into a fade of 18. A linear fade leaves 1 - 16/18, about 0.11, or
    // 0.17 if it began a frame late, both under 0.2.
    world.Step(kLifeFrames - kRiseFrames - 2);
    ASSERT_TRUE(object.Alive());
    EXPECT_LT(image.Alpha(), 0.2f);
    world.Step(3);  // a frame of slack for the fade that starts in the frame after the rise
    EXPECT_FALSE(object.Alive());
}

TEST_F(FlipEffect, PicturesMadeInQuickSuccessionEachRunTheirOwnEffect) {
    FlipImage& first = MakePicture();
    Handle<GameObject> firstObject = first.GetGameObject().GetHandle();
    first.EffectImage(NamedSprite("ingame.flip.1", {10.0f, 10.0f}));
    world.Step(12);
    FlipImage& second = MakePicture();
    Handle<GameObject> secondObject = second.GetGameObject().GetHandle();
    second.EffectImage(NamedSprite("ingame.flip.2", {10.0f, 10.0f}));
    // The first picture is now 67 frames old, past its life of 66. The second is 55 frames old, so
    // its rise of 48 is over but its fade is not.
    world.Step(kLifeFrames - 12 + 1);
    EXPECT_FALSE(firstObject.Alive());
    ASSERT_TRUE(secondObject.Alive());
    EXPECT_NEAR(second.GetTransform().Position().y, 100.0f, 1e-3f);
    // Brings the second picture to 68 frames, past its own end.
    world.Step(13);
    EXPECT_FALSE(secondObject.Alive());
}

// A flip count with the text and the uniform scale expected for it.
struct LabelCase {
    int count;
    const char* text;
    float scale;
};

class FlipLabel : public FlipEffect, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(FlipLabel, ShowsTheCountAtAScaleGrowingWithIt) {
    FlipText& label = MakeLabel();
    label.EffectText(GetParam().count);
    EXPECT_EQ(main->GetText(), GetParam().text);
    EXPECT_EQ(outer->GetText(), GetParam().text);
    EXPECT_NEAR(label.GetTransform().LocalScale().x, GetParam().scale, 1e-5f);
    // Compares the scale with its own x on all axes, so the label must grow without distortion.
    EXPECT_EQ(label.GetTransform().LocalScale(), glm::vec3(label.GetTransform().LocalScale().x));
}

// The values fit 0.5 + 0.1 * count held between 0.7 and 1.3: 5 gives 1.0, 0 would give 0.5 and is
// raised to 0.7, 9 would give 1.4 and is cut to 1.3. The counts 2 and 8 sit exactly on the limits.
INSTANTIATE_TEST_SUITE_P(Counts, FlipLabel,
    ::testing::Values(LabelCase{0, "FLIP +0", 0.7f}, LabelCase{2, "FLIP +2", 0.7f}, LabelCase{3, "FLIP +3", 0.8f},
        LabelCase{5, "FLIP +5", 1.0f}, LabelCase{8, "FLIP +8", 1.3f}, LabelCase{9, "FLIP +9", 1.3f}),
    [](const auto& info) { return "Flips" + std::to_string(info.param.count); });

TEST_F(FlipEffect, LabelFadesOnlyItsMainTextThenDestroysItself) {
    FlipText& label = MakeLabel();
    Handle<GameObject> object = label.GetGameObject().GetHandle();
    label.EffectText(4);
    // Frame 63 is 15 frames into the fade, so the main text is nearly gone while its object still
    // lives.
    world.Step(kLifeFrames - 3);
    ASSERT_TRUE(object.Alive());
    EXPECT_LT(main->Alpha(), 0.3f);
    // The outer text keeps full alpha to the end and vanishes only with the object.
    EXPECT_FLOAT_EQ(outer->Alpha(), 1.0f);
    world.Step(4);
    EXPECT_FALSE(object.Alive());
}

}  // namespace
}  // namespace plunge
