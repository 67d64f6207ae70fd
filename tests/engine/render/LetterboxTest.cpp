#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

struct FitCase {
    int drawableWidth;
    int drawableHeight;
    int x, y, width, height;
};

class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, CentresTheLargestPortraitView) {
    const FitCase c = GetParam();
    const DrawViewport viewport = Letterbox::Fit(c.drawableWidth, c.drawableHeight);
    EXPECT_EQ(viewport.x, c.x);
    EXPECT_EQ(viewport.y, c.y);
    EXPECT_EQ(viewport.width, c.width);
    EXPECT_EQ(viewport.height, c.height);
    EXPECT_EQ(viewport.drawableWidth, c.drawableWidth);
    EXPECT_EQ(viewport.drawableHeight, c.drawableHeight);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LetterboxFitTest,
                         ::testing::Values(FitCase{540, 960, 0, 0, 540, 960},        // exact
                                           FitCase{1000, 960, 230, 0, 540, 960},     // wide: bars left and right
                                           FitCase{540, 1200, 0, 120, 540, 960},     // tall: bars above and below
                                           FitCase{1080, 1920, 0, 0, 1080, 1920}));  // high-DPI drawable

TEST(LetterboxTest, MapsWindowPointsIntoScreenPixelsFromTheBottomLeft) {
    // A wide window on a high-DPI screen: 1000 x 960 points, twice as many drawable pixels.
    const DrawViewport viewport = Letterbox::Fit(2000, 1920);
    const glm::vec2 window(1000.0f, 960.0f);
    const glm::vec2 screen(1080.0f, 1920.0f);
    const glm::vec2 topLeft = Letterbox::ScreenPoint(viewport, {230.0f, 0.0f}, window, screen);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1920.0f);
    const glm::vec2 centre = Letterbox::ScreenPoint(viewport, {500.0f, 480.0f}, window, screen);
    EXPECT_FLOAT_EQ(centre.x, 540.0f);
    EXPECT_FLOAT_EQ(centre.y, 960.0f);
    // In the bar, or dragged out of the window: on the screen's edge.
    const glm::vec2 outside = Letterbox::ScreenPoint(viewport, {-50.0f, 2000.0f}, window, screen);
    EXPECT_FLOAT_EQ(outside.x, 0.0f);
    EXPECT_FLOAT_EQ(outside.y, 0.0f);
}

}  // namespace
}  // namespace plunge
