#include "render/StageDive.h"
#include "support/Bounded.h"

#include "app/DiveLink.h"
#include "app/WindowShare.h"
#include "engine/device/HeadlessSharing.h"
#include "engine/platform/gif/GifAnimation.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"
#include "engine/settings/DeploymentSettings.h"
#include "engine/settings/Environment.h"
#include "engine/trace/Trace.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace plunge {
namespace {

using namespace std::chrono_literals;

// More display frames than a dive has pictures.
constexpr int kMostSteps = 400;

// What the page's Share does, with the twin in place of the page: the link onto the clipboard at
// once, the GIF handed over a picture a display frame later.
TEST(WindowShareLink, APageSharesTheDivesLinkToItselfAndHandsItsGifOver) {
    SdlGlContext context{{.width = 16, .height = 16, .offscreen = true}};
    SdlTtfGlyphs glyphs;
    Trace trace;
    HeadlessSharing sharing(trace);
    std::ostringstream err;
    WindowShare share(test::AssetInputs(), err, sharing,
                      {.linkBase = "https://dive.example.test/play/?trace#dive=OLD", .handsFiles = true}, {});
    share.Share(test::Stage1Dive(), &glyphs);
    EXPECT_EQ(sharing.Clipboard(), DiveLink::To(test::Stage1Dive(), "https://dive.example.test/play/?trace"));
    std::chrono::nanoseconds now{0};
    EXPECT_TRUE(test::StepUntil([&] { return !sharing.Files().empty(); },
                                [&] {
                                    now += 16ms;
                                    share.Step(now);
                                },
                                kMostSteps))
        << err.str();
    ASSERT_EQ(sharing.Files().size(), 1u);
    const HeadlessSharing::File& file = sharing.Files()[0];
    EXPECT_TRUE(file.name.starts_with("plunge-stage-1-") && file.name.ends_with(".gif")) << file.name;
    EXPECT_EQ(file.mimeType, "image/gif");
    const GifAnimation animation = GifAnimation::Decode(std::string(file.bytes.begin(), file.bytes.end()));
    EXPECT_EQ(animation.Width(), 360);
    EXPECT_GT(animation.Frames().size(), 15u);
}

// The desktop's link starts with the share_url setting, else with plunge:.
TEST(WindowShareLink, TheDesktopsLinkStartsWithTheShareAddressElsePlunge) {
    DeploymentSettings none;
    EXPECT_EQ(WindowShare::LinkBase({}, none), "");
    EXPECT_EQ(DiveLink::Make(WindowShare::LinkBase({}, none), "AbC"), "plunge:#dive=AbC");
    const DeploymentSettings given =
        DeploymentSettings::Load(std::nullopt, "/nonexistent", FixedEnvironment({{"PLUNGE_SHARE_URL", "https://dive.example.test/"}}));
    EXPECT_EQ(WindowShare::LinkBase({}, given), "https://dive.example.test/");
    EXPECT_EQ(WindowShare::LinkBase({.linkBase = "http://127.0.0.1:8080/"}, given), "http://127.0.0.1:8080/");
}

}  // namespace
}  // namespace plunge
