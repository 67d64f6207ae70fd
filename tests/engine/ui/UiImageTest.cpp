/*
 * Checks how sprite sheets are read from JSON and how an Image uses a sprite and its fill
 * settings. Load reads a file and Parse takes JSON already in memory; both throw a runtime_error
 * whose message names the source and the fault. A Sprite taken from a sheet is then set on an
 * Image, which can size its RectTransform to it. The last test follows the fill settings through
 * to the arc worked out from them.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiFactory.h"
#include "engine/world/World.h"
#include "support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plunge {
namespace {

using ::testing::HasSubstr;

// The two sprites differ in that the second gives a size of its own, twice its 128 x 96 rect,
// while the first leaves it out.
const char* const kSheet = R"({
  "texture": "interface.png",
  "sprites": [
    {"name": "gauge.bg", "rect": [0, 0, 512, 256]},
    {"name": "flip.3", "rect": [512, 0, 128, 96], "size": [256, 192]}
  ]
})";

TEST(SpriteSheet, ReadsSpritesWithTheirNativeSizes) {
    test::TempDir dir;
    const auto file = dir.Path() / "interface.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << kSheet;
    const SpriteSheet sheet = SpriteSheet::Load(file);

    EXPECT_EQ(sheet.Texture(), "interface.png");
    ASSERT_EQ(sheet.Sprites().size(), 2u);
    const Sprite& bg = sheet.Get("gauge.bg");
    EXPECT_EQ(bg.texture, "interface.png");
    EXPECT_EQ(bg.rect, glm::vec4(0.0f, 0.0f, 512.0f, 256.0f));
    EXPECT_EQ(bg.size, glm::vec2(512.0f, 256.0f));  // the rect's size when none is given
    EXPECT_EQ(sheet.Get("flip.3").size, glm::vec2(256.0f, 192.0f));
    // Find answers an unknown name with null, while Get throws and names both the sheet and the
    // sprite.
    EXPECT_EQ(sheet.Find("flip.4"), nullptr);
    EXPECT_THAT([&] { (void)sheet.Get("flip.4"); },
        ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("interface.json: has no sprite \"flip.4\"")));
}

TEST(SpriteSheet, NamesTheFieldOfABadDescription) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The texts are all valid JSON, so the errors come from the sheet's own checks. The index in a
    // message counts from 0, so a repeated name is reported at its second use, sprites[1]. The
    // value 1e308 fits a double but not a float and must be refused, not turned into infinity.
    const Case cases[] = {
        {R"([])", "ui.json: a sprite sheet must be a JSON object"},
        {R"({"sprites": []})", "ui.json: texture must be a string"},
        {R"({"texture": "t.png"})", "ui.json: sprites must be an array"},
        {R"({"texture": "t.png", "sprites": [{"rect": [0, 0, 1, 1]}]})", "ui.json: sprites[0].name must be a non-empty string"},
        {R"({"texture": "t.png", "sprites": [{"name": "a"}]})", "ui.json: sprites[0].rect is missing"},
        {R"({"texture": "t.png", "sprites": [{"name": "a", "rect": [0, 0, 1]}]})", "ui.json: sprites[0].rect must be 4 numbers"},
        {R"({"texture": "t.png", "sprites": [{"name": "a", "rect": [0, 0, 1, 1], "size": [-1, 2]}]})",
            "ui.json: sprites[0].size must be 2 numbers"},
        {R"({"texture": "t.png", "sprites": [{"name": "a", "rect": [0, 0, 1e308, 1]}]})", "ui.json: sprites[0].rect must be 4 numbers"},
        {R"({"texture": "t.png", "sprites": [{"name": "a", "rect": [0, 0, 1, 1]}, {"name": "a", "rect": [0, 0, 1, 1]}]})",
            "ui.json: sprites[1].name \"a\" is used twice"},
    };
    for (const Case& c : cases) {
        // "ui.json" is just the label for messages here; no such file is opened.
        EXPECT_THAT([&] { SpriteSheet::Parse(nlohmann::json::parse(c.json), "ui.json"); },
            ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(c.message)))
            << c.json;
    }
}

TEST(SpriteSheet, SaysWhenTheFileIsMissingOrBroken) {
    test::TempDir dir;
    const auto broken = dir.Path() / "broken.json";
    // The text stops after 12 characters, so the error is reported at column 13, just past the
    // end.
    std::ofstream(broken) << "{\"texture\": ";
    EXPECT_THAT([&] { SpriteSheet::Load(dir.Path() / "none.json"); },
        ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("none.json: cannot be read")));
    EXPECT_THAT([&] { SpriteSheet::Load(broken); },
        ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("broken.json:1:13: not valid JSON")));
}

TEST(Image, SizesItselfToItsSprite) {
    World world;
    const SpriteSheet sheet = SpriteSheet::Parse(nlohmann::json::parse(kSheet), "ui.json");
    Canvas& canvas = UiFactory::CreateCanvas(world.GetScene(), "hud");
    RectTransform& rect = UiFactory::CreateElement(canvas.Rect(), "flip", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetNativeSize();  // no sprite yet: nothing changes
    EXPECT_EQ(rect.Size(), glm::vec2(10.0f));

    image.SetSprite(sheet.Get("flip.3"));
    image.SetNativeSize();
    EXPECT_EQ(image.GetSprite().name, "flip.3");
    EXPECT_EQ(rect.Size(), glm::vec2(256.0f, 192.0f));

    // Stretched across the canvas's width, it still ends at the native size.
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // With the anchors at 0 and 1 the width also takes in the span between them, so the native
    // width cannot simply be stored as the rect's own size; it has to be worked out against the
    // canvas.
    image.SetSprite(sheet.Get("gauge.bg"));
    image.SetNativeSize();
    EXPECT_EQ(rect.Size(), glm::vec2(512.0f, 256.0f));
}

TEST(Image, StoresItsColourAndRadialFill) {
    World world;
    Canvas& canvas = UiFactory::CreateCanvas(world.GetScene(), "hud");
    Image& gauge = UiFactory::CreateElement(canvas.Rect(), "gauge").GetGameObject().AddComponent<Image>();
    EXPECT_EQ(gauge.Color(), glm::vec4(1.0f));
    EXPECT_TRUE(gauge.RaycastTarget());
    gauge.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    // Replaces the alpha and must leave the red, green and blue set just before as they are.
    gauge.SetAlpha(0.25f);
    EXPECT_EQ(gauge.Color(), glm::vec4(1.0f, 0.5f, 0.0f, 0.25f));

    // The power gauge: a half circle from the needle's rest direction (left), clockwise.
    gauge.SetType(ImageType::Filled);
    gauge.SetFillMethod(FillMethod::Radial180);
    gauge.SetFillOrigin(FillOrigin::Left);
    gauge.SetFillClockwise(true);
    gauge.SetFillAmount(0.5f);
    EXPECT_EQ(gauge.Type(), ImageType::Filled);
    EXPECT_EQ(gauge.Method(), FillMethod::Radial180);
    EXPECT_EQ(gauge.Origin(), FillOrigin::Left);
    EXPECT_TRUE(gauge.FillClockwise());
    EXPECT_FLOAT_EQ(gauge.FillAmount(), 0.5f);

    struct Case {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        float start;
        float sweep;
    };
    // Angles are in degrees with right at 0, top at 90, left at 180 and bottom at -90, and a
    // clockwise sweep is negative. The sweep is the clamped amount times the method's range: 0.5 *
    // 180 = 90 clockwise gives -90, and 0.25 * 360 anticlockwise gives 90.
    const Case cases[] = {
        {FillMethod::Radial180, FillOrigin::Left, true, 0.5f, 180.0f, -90.0f},  // ends under a needle at -90
        {FillMethod::Radial180, FillOrigin::Left, true, 1.0f, 180.0f, -180.0f},
        {FillMethod::Radial360, FillOrigin::Bottom, false, 0.25f, -90.0f, 90.0f},
        {FillMethod::Radial360, FillOrigin::Top, true, 1.5f, 90.0f, -360.0f},  // amounts clamp to 0..1
        {FillMethod::Radial360, FillOrigin::Right, true, -1.0f, 0.0f, 0.0f},
    };
    // The same gauge serves every case, so all four settings are written each time; the type stays
    // Filled from above.
    for (const Case& c : cases) {
        gauge.SetFillMethod(c.method);
        gauge.SetFillOrigin(c.origin);
        gauge.SetFillClockwise(c.clockwise);
        gauge.SetFillAmount(c.amount);
        EXPECT_FLOAT_EQ(gauge.Arc().startDegrees, c.start);
        EXPECT_FLOAT_EQ(gauge.Arc().sweepDegrees, c.sweep);
    }
    gauge.SetType(ImageType::Simple);
    // The last case left a fill amount that gives no sweep, so a full circle here shows that a
    // Simple image ignores the fill settings.
    EXPECT_FLOAT_EQ(gauge.Arc().sweepDegrees, 360.0f);
}

}  // namespace
}  // namespace plunge
