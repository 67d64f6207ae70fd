#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/world/World.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

void ExpectRect(const UiRect& rect, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f);
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f);
    EXPECT_NEAR(rect.size.x, size.x, 1e-3f);
    EXPECT_NEAR(rect.size.y, size.y, 1e-3f);
}

struct LayoutCase {
    glm::ivec2 screen;
    float match;
    glm::vec2 cornerMin;  // the 200 x 100 badge pinned 20, 30 in from the top right
    glm::vec2 barMin;     // the bottom bar stretched across with 20 margins, 150 high, 10 up
    glm::vec2 barSize;
    glm::vec2 iconMin;    // a 50 x 50 icon at the bar's right end
};

class AnchoredLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnchoredLayout, FollowsTheScreen) {
    const LayoutCase& c = GetParam();
    World world;
    Canvas& canvas = UiFactory::CreateCanvas(world.GetScene(), "hud");
    canvas.SetMatchWidthOrHeight(c.match);
    RectTransform& root = canvas.Rect();
    RectTransform& corner = UiFactory::CreateElement(root, "corner", {1.0f, 1.0f}, {-20.0f, -30.0f}, {200.0f, 100.0f});
    RectTransform& bar = UiFactory::CreateElement(root, "bar", {0.5f, 0.0f}, {0.0f, 10.0f}, {0.0f, 150.0f});
    bar.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar.SetSizeDelta({-40.0f, 150.0f});
    RectTransform& icon = UiFactory::CreateElement(bar, "icon", {1.0f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f});
    world.Boot();

    world.GetScreen().SetSize(c.screen.x, c.screen.y);
    world.Step(1);

    const float scale = canvas.ScaleFactor();
    ExpectRect(corner.WorldRect(), c.cornerMin, glm::vec2(200.0f, 100.0f) * scale);
    ExpectRect(bar.WorldRect(), c.barMin, c.barSize);
    ExpectRect(icon.WorldRect(), c.iconMin, glm::vec2(50.0f) * scale);
    ExpectRect(root.WorldRect(), {0.0f, 0.0f}, glm::vec2(c.screen));
    // Anchored positions stay as authored whatever the screen.
    EXPECT_NEAR(corner.AnchoredPosition().x, -20.0f, 1e-3f);
    EXPECT_NEAR(corner.AnchoredPosition().y, -30.0f, 1e-3f);
    EXPECT_NEAR(bar.AnchoredPosition().y, 10.0f, 1e-3f);
}

constexpr float kTallHeightScale = 2340.0f / 1920.0f;

INSTANTIATE_TEST_SUITE_P(Screens, AnchoredLayout,
    ::testing::Values(
        // The reference screen: one unit is one pixel.
        LayoutCase{{1080, 1920}, 0.0f, {860.0f, 1790.0f}, {20.0f, 10.0f}, {1040.0f, 150.0f}, {1010.0f, 60.0f}},
        // Half size: everything halves.
        LayoutCase{{540, 960}, 0.0f, {430.0f, 895.0f}, {10.0f, 5.0f}, {520.0f, 75.0f}, {505.0f, 30.0f}},
        // A taller phone matched on width: same scale, the top row rises with the top edge.
        LayoutCase{{1080, 2340}, 0.0f, {860.0f, 2210.0f}, {20.0f, 10.0f}, {1040.0f, 150.0f}, {1010.0f, 60.0f}},
        // The same phone matched on height: scaled up, the bar keeps 20 reference units of margin.
        LayoutCase{{1080, 2340}, 1.0f,
            {1080.0f - 220.0f * kTallHeightScale, 2340.0f - 130.0f * kTallHeightScale},
            {20.0f * kTallHeightScale, 10.0f * kTallHeightScale},
            {1080.0f - 40.0f * kTallHeightScale, 150.0f * kTallHeightScale},
            {1080.0f - 70.0f * kTallHeightScale, 60.0f * kTallHeightScale}}),
    [](const auto& info) {
        return "Screen" + test::ParamName(info.param.screen.x) + "x" + test::ParamName(info.param.screen.y) + "Match" +
               test::ParamName(info.param.match);
    });

TEST(RectTransform, ResizingAParentKeepsItsChildrenAnchored) {
    World world;
    Canvas& canvas = UiFactory::CreateCanvas(world.GetScene(), "hud");
    RectTransform& panel = UiFactory::CreateElement(canvas.Rect(), "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
    RectTransform& close = UiFactory::CreateElement(panel, "close", {1.0f, 1.0f}, {-10.0f, -10.0f}, {40.0f, 40.0f});
    ExpectRect(close.WorldRect(), {540.0f + 200.0f - 50.0f, 960.0f + 200.0f - 50.0f}, {40.0f, 40.0f});

    panel.SetSizeDelta({600.0f, 200.0f});
    ExpectRect(close.WorldRect(), {540.0f + 300.0f - 50.0f, 960.0f + 100.0f - 50.0f}, {40.0f, 40.0f});

    // A new pivot keeps the anchored position: the panel now hangs from its top edge.
    panel.SetPivot({0.5f, 1.0f});
    ExpectRect(panel.WorldRect(), {240.0f, 760.0f}, {600.0f, 200.0f});
    ExpectRect(close.WorldRect(), {540.0f + 300.0f - 50.0f, 960.0f - 50.0f}, {40.0f, 40.0f});
}

TEST(RectTransform, WorldPositionIsInScreenPixelsAndRotationTurnsAboutThePivot) {
    World world;
    world.GetScreen().SetSize(540, 960);
    Canvas& canvas = UiFactory::CreateCanvas(world.GetScene(), "hud");
    RectTransform& gauge = UiFactory::CreateElement(canvas.Rect(), "gauge", {0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    gauge.SetPivot({0.5f, 0.5f});

    // Placed at a finger's screen position through its world position.
    gauge.GetTransform().SetPosition({300.0f, 400.0f, 0.0f});
    EXPECT_NEAR(gauge.AnchoredPosition().x, 600.0f, 1e-3f);  // reference units: twice the pixels
    EXPECT_NEAR(gauge.AnchoredPosition().y, 800.0f, 1e-3f);
    ExpectRect(gauge.WorldRect(), {250.0f, 375.0f}, {100.0f, 50.0f});

    gauge.GetTransform().SetLocalRotation(Euler(0.0f, 0.0f, 90.0f));
    ExpectRect(gauge.WorldRect(), {275.0f, 350.0f}, {50.0f, 100.0f});
    EXPECT_TRUE(gauge.ContainsWorldPoint({300.0f, 445.0f}));
    EXPECT_FALSE(gauge.ContainsWorldPoint({340.0f, 400.0f}));

    gauge.GetTransform().SetLocalScale(glm::vec3(2.0f));
    ExpectRect(gauge.WorldRect(), {250.0f, 300.0f}, {100.0f, 200.0f});
    gauge.GetTransform().SetLocalScale(glm::vec3(0.0f));
    EXPECT_FALSE(gauge.ContainsWorldPoint({300.0f, 400.0f}));
}

}  // namespace
}  // namespace plunge
