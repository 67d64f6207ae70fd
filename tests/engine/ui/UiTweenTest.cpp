#include "engine/tween/Sequence.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 200 x 100 badge at the centre with a label child pinned to its top right corner. Frames of
// 1/60 s: 30 frames are half of a 1 s tween.
class UiTween : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas& canvas = UiFactory::CreateCanvas(world.GetScene(), "hud");
        badge = &UiFactory::CreateElement(canvas.Rect(), "badge", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
        image = &badge->GetGameObject().AddComponent<Image>();
        corner = &UiFactory::CreateElement(*badge, "corner", {1.0f, 1.0f}, {0.0f, 0.0f}, {20.0f, 20.0f});
        label = &corner->GetGameObject().AddComponent<Text>("x3");
        world.Boot();
    }

    World world;
    RectTransform* badge = nullptr;
    RectTransform* corner = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
};

TEST_F(UiTween, FadesAndColoursImagesAndLabels) {
    image->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    DOFade(*image, 0.0f, 1.0f).SetEase(Ease::Linear);
    DOColor(*label, {0.0f, 0.0f, 1.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    world.Step(30);
    EXPECT_NEAR(image->Alpha(), 0.5f, 1e-3f);
    EXPECT_EQ(glm::vec3(image->Color()), glm::vec3(1.0f, 0.0f, 0.0f));  // the fade leaves the colour
    EXPECT_NEAR(label->Color().x, 0.5f, 1e-3f);
    EXPECT_NEAR(label->Color().z, 1.0f, 1e-3f);
    EXPECT_NEAR(label->Alpha(), 0.5f, 1e-3f);
    world.Step(30);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
    EXPECT_EQ(label->Color(), glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
}

TEST_F(UiTween, SizesMovesAndScalesRectangles) {
    DOSize(*badge, {400.0f, 300.0f}, 1.0f).SetEase(Ease::Linear);
    DOAnchorPos(*badge, {0.0f, 50.0f}, 1.0f).SetRelative().SetEase(Ease::Linear);
    DOScale(*badge, 2.0f, 1.0f).SetEase(Ease::Linear);
    world.Step(30);
    EXPECT_NEAR(badge->Size().x, 300.0f, 1e-3f);
    ExpectNear(badge->AnchoredPosition(), {0.0f, 25.0f});
    EXPECT_NEAR(badge->GetTransform().LocalScale().x, 1.5f, 1e-3f);
    world.Step(30);
    EXPECT_EQ(badge->Size(), glm::vec2(400.0f, 300.0f));
    ExpectNear(badge->AnchoredPosition(), {0.0f, 50.0f});
    EXPECT_EQ(badge->GetTransform().LocalScale(), glm::vec3(2.0f));
    // The corner label followed the growing rectangle: still at its top right corner.
    const UiRect rect = badge->WorldRect();
    const UiRect label = corner->WorldRect();
    ExpectNear(label.Max(), rect.Max());
}

TEST_F(UiTween, AFadeDiesWithItsElement) {
    Tween fade = DOFade(*image, 0.0f, 1.0f);
    world.Step(10);
    world.GetScene().Destroy(badge->GetGameObject());
    world.Step(60);  // would write into a freed image if it lived on
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
}  // namespace plunge
