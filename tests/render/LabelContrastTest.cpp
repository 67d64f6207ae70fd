/*
 * Checks the contrast measure in two steps: first its formula on plain byte colours, then the
 * whole measurement on labels drawn offscreen. For each pair of plate and ink, one renderer draws
 * three pictures: the label as it is, the label in its recoloured ink, and the plate alone.
 * Comparing the first two finds the ink's pixels, and the third shows what lies beneath them. The
 * measured ratio then has to fall on the side of kLeast that the case expects.
 */
#include "render/GamePicture.h"
#include "render/LabelContrast.h"

#include "app/OffscreenDrawing.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

TEST(LabelContrast, LuminanceAndRatioFollowTheGuidelinesFormula) {
    EXPECT_DOUBLE_EQ(test::LabelContrast::Luminance({255, 255, 255}), 1.0);
    EXPECT_DOUBLE_EQ(test::LabelContrast::Luminance({0, 0, 0}), 0.0);
    EXPECT_NEAR(test::LabelContrast::Ratio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    // The grey's luminance is about 0.181, so the ratio is 1.05 / 0.231, a little over kLeast.
    EXPECT_NEAR(test::LabelContrast::Ratio({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);  // the grey that just reads
}

// A label on a plate of its own, measured as the game's pictures are: one that is hard to read
// fails, the same words in a colour that stands off the plate pass.
TEST(LabelContrast, CatchesALabelTooCloseToItsPlate) {
    struct Case {
        const char* name;
        glm::vec4 plate;
        glm::vec4 ink;
        bool reads;
    };
    // For example, the sky blue has a luminance of about 0.30, so white on it gives only 1.05 /
    // 0.35, near 3.0.
    const Case cases[] = {
        {"grey on grey", {0.45f, 0.45f, 0.47f, 1.0f}, {0.75f, 0.75f, 0.75f, 1.0f}, false},
        {"white on sky blue", {0.18f, 0.62f, 0.86f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, false},
        {"faded white on navy", {0.05f, 0.08f, 0.2f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.25f}, false},
        {"white on navy", {0.05f, 0.08f, 0.2f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, true},
        {"navy on yellow", {1.0f, 0.8f, 0.2f, 1.0f}, {0.09f, 0.13f, 0.27f, 1.0f}, true},
    };
    OffscreenDrawing drawing(kWidth, kHeight);
    const auto draw = [&](const DrawFrame& frame) {
        // Each picture is read back straight after its draw, because the next draw goes to the
        // same surface.
        drawing.GetRenderer().Draw(frame, drawing.Viewport());
        return test::GamePicture(kWidth, kHeight, drawing.ReadPixels(drawing.Viewport()));
    };
    for (const Case& c : cases) {
        DrawFrame frame;
        frame.screen = {kWidth, kHeight};
        DrawUiElement plate;
        plate.rect = {{70.0f, 380.0f}, {400.0f, 200.0f}};
        plate.color = c.plate;
        DrawUiElement label;
        label.kind = DrawUiElement::Kind::Text;
        label.rect = {{90.0f, 440.0f}, {360.0f, 80.0f}};
        label.text = "SLOW GAME";
        label.fontPixels = 56.0f;
        label.color = c.ink;
        // The label has to stay last: below, index 1 is recoloured and pop_back() removes it.
        frame.interface = {plate, label};
        const test::GamePicture picture = draw(frame);
        DrawFrame recoloured = frame;
        // Alpha is kept, so the faded white turns into an equally faded black and both pictures
        // cover the same pixels.
        recoloured.interface[1].color = test::LabelContrast::Recoloured(c.ink);
        DrawFrame without = frame;
        without.interface.pop_back();
        const std::optional<double> ratio = test::LabelContrast::Of(picture, draw(recoloured), draw(without), label.rect);
        ASSERT_TRUE(ratio.has_value()) << c.name;
        EXPECT_EQ(*ratio >= test::LabelContrast::kLeast, c.reads) << c.name << ": " << *ratio;
    }
}

}  // namespace
}  // namespace plunge
