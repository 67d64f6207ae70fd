/*
 * Runs the house-ad SDK in a real world with its interface layer and checks timing, failure modes,
 * overlays, rewards, the banner and what reaches the trace. The fixture collects two records:
 * trace events, which name an ad by its role, and the reports pushed to the game, which carry the
 * unit id. Tests go through Build, Initialize, then Load and Show, and step the world between them
 * because answers arrive in the frame loop. Durations are counted in frames at 60 a second, often
 * checked one frame early and then on the frame itself.
 */
#include "app/TraceJson.h"
#include "engine/world/World.h"
#include "engine/ads/HouseAdSdk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiName.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace plunge {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shaped like deployment values, and unlike anything else in a trace.
const std::string kSdkKey(86, 'K');
const std::string kInterstitialUnit = "0123456789abcdef";
const std::string kRewardedUnit = "fedcba9876543210";
const std::string kBannerUnit = "00112233aabbccdd";

constexpr int kFramesPerSecond = 60;
// Half a second to initialise; below, one second to load and five on screen to earn a reward.
constexpr int kInitFrames = 30;
constexpr int kLoadFrames = 60;
constexpr int kRewardFrames = 300;

// Covers the two full-screen formats only; the banner has its own unit and calls.
const std::string& UnitFor(AdFormat format) {
    return format == AdFormat::Rewarded ? kRewardedUnit : kInterstitialUnit;
}

// A world with the interface layer and a house-ad SDK, booted. Every `ad` trace event and every
// report the SDK pushes is kept as a line of text; reports carry the unit id they name.
class HouseAds : public ::testing::Test {
protected:
    // Listeners are attached before Boot, so nothing the SDK records or reports from its first
    // frame on is missed.
    void Build(HouseAdMode mode = HouseAdMode::Normal) {
        world.GetTrace().AddListener([this](const TraceEvent& e) { trace.push_back(e); });
        sdk = &world.GetScene().CreateObject("ads").AddComponent<HouseAdSdk>(mode);
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) Listen(format);
        world.Boot();
    }

    void Listen(AdFormat format) {
        // Copied into each handler by the [=, this] capture; the handlers outlive this call and
        // could not refer to the local.
        const std::string name(AdFormatName(format));
        FullScreenAdEvents& events = sdk->Events(format);
        events.onLoaded.Subscribe([=, this](const std::string& unit) { reports.push_back(name + " loaded " + unit); });
        events.onLoadFailed.Subscribe([=, this](const AdFailure& failure) {
            reports.push_back(name + " load_failed " + failure.adUnitId + " " + std::to_string(failure.code));
        });
        events.onDisplayed.Subscribe([=, this](const std::string& unit) { reports.push_back(name + " displayed " + unit); });
        events.onDisplayFailed.Subscribe([=, this](const AdFailure& failure) {
            reports.push_back(name + " display_failed " + failure.adUnitId + " " + std::to_string(failure.code));
        });
        events.onHidden.Subscribe([=, this](const std::string& unit) { reports.push_back(name + " hidden " + unit); });
        events.onRewarded.Subscribe([=, this](const AdReward& reward) {
            reports.push_back(name + " reward " + reward.adUnitId + " " + std::to_string(reward.amount));
        });
    }

    void Initialize() {
        sdk->SetSdkKey(kSdkKey);
        // Counts completions instead of setting a flag, so a repeated callback would be noticed.
        sdk->Initialize([this] { ++completions; });
        // Exactly as many frames as initialising takes. In NeverInit mode the same steps leave
        // `completions` at 0.
        world.Step(kInitFrames);
    }

    // On return the load has been answered, whether it worked or failed, and its report is in
    // `reports`.
    void LoadAndWait(AdFormat format) {
        sdk->Load(format, UnitFor(format));
        world.Step(kLoadFrames);
    }

    // Ad trace events as "action unit" (or "action" when there is no unit).
    std::vector<std::string> AdActions() const {
        std::vector<std::string> actions;
        for (const TraceEvent& e : trace) {
            if (e.kind != "ad") continue;
            std::string line = e.fields["action"].Text();
            // Here the unit is a role such as "interstitial", not the id, so the expected lines
            // can be written without ids.
            if (e.fields.Contains("unit")) line.append(" ").append(e.fields["unit"].Text());
            actions.push_back(line);
        }
        return actions;
    }

    std::vector<std::string> UiChanges() const {
        std::vector<std::string> changes;
        for (const TraceEvent& e : trace) {
            if (e.kind != "ui") continue;
            changes.push_back(e.fields["element"].Text() + (e.fields["shown"].Bool() ? " shown" : " hidden"));
        }
        return changes;
    }

    // Empty when the element is not on screen, which lets tests use it both as a check and as a
    // place to press.
    std::optional<glm::vec2> Shown(const char* element) const { return world.Elements()->ShownElementCenter(element); }

    // A finger down and up in one frame at the shown close button.
    void PressClose() {
        const std::optional<glm::vec2> close = Shown("ad.close");
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(close.has_value());
        world.Fingers().QueueDown(*close);
        world.Fingers().QueueUp(*close);
        // Takes one frame of its own, which tests that count frames up to the close must allow
        // for.
        world.Step(1);
    }

    // Declared before the world, which may still record while it is torn down.
    std::vector<TraceEvent> trace;
    std::vector<std::string> reports;
    int completions = 0;
    World world;
    // Declared after the world it refers to, so it is built later and torn down first.
    UiSystem ui{world};
    // Owned by the scene and null until Build has run; it dangles once its object is destroyed.
    HouseAdSdk* sdk = nullptr;
};

// Both clocks of the SDK run on unscaled time: a tutorial holding the time scale at 0 does not
// hold the ads back.
class HouseAdTimings : public HouseAds, public ::testing::WithParamInterface<float> {};

TEST_P(HouseAdTimings, InitialiseHalfASecondAndLoadOneSecondAfterAsked) {
    Build();
    world.GetTime().SetTimeScale(GetParam());
    sdk->Initialize([this] { ++completions; });
    // Frame 29 must still be too early and frame 30 must do it, which pins the half second to a
    // single frame.
    world.Step(kInitFrames - 1);
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_EQ(completions, 0);
    world.Step(1);
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(completions, 1);

    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        SCOPED_TRACE(AdFormatName(format));
        // Cleared for each format, so the check after the load sees that format's report alone.
        reports.clear();
        sdk->Load(format, UnitFor(format));
        world.Step(kLoadFrames - 1);
        EXPECT_FALSE(sdk->IsReady(format, UnitFor(format)));
        EXPECT_THAT(reports, IsEmpty());
        world.Step(1);
        EXPECT_TRUE(sdk->IsReady(format, UnitFor(format)));
        EXPECT_THAT(reports, ElementsAre(std::string(AdFormatName(format)) + " loaded " + UnitFor(format)));
    }
    // Both ads are loaded by now, but readiness needs format and unit to match.
    EXPECT_FALSE(sdk->IsReady(AdFormat::Interstitial, kRewardedUnit));
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, HouseAdTimings, ::testing::Values(1.0f, 0.0f),
                         [](const auto& info) { return info.param == 0.0f ? "Held" : "Running"; });

TEST_F(HouseAds, ASecondRequestDuringALoadIsAnsweredByThatLoad) {
    Build();
    Initialize();
    sdk->Load(AdFormat::Interstitial, kInterstitialUnit);
    world.Step(kLoadFrames / 2);
    sdk->Load(AdFormat::Interstitial, kInterstitialUnit);
    // A second load counted from the repeated request would be done 60 frames later, well inside
    // these 120, so its report would be seen.
    world.Step(kLoadFrames * 2);
    EXPECT_THAT(reports, ElementsAre("interstitial loaded " + kInterstitialUnit));
}

// One mode with the trace actions and reports expected from the same sequence of calls; the name
// labels the test.
struct ModeCase {
    const char* name;
    HouseAdMode mode;
    std::vector<std::string> actions;
    std::vector<std::string> reports;
};

// Found by GoogleTest when it prints a parameter, so a failing case shows its name instead of raw
// bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Begins with a space so it can follow the unit id as in the lines Listen writes.
std::string Code(int code) { return std::string(" ").append(std::to_string(code)); }

// The modes part ways at different steps. FailLoad leaves no ad, so its show fails as not ready;
// FailDisplay loads normally and fails only at the show; NeverInit lacks "initialized" and gives
// the same not-initialised code for both load and show.
const ModeCase kModeCases[] = {
    {"Normal",
     HouseAdMode::Normal,
     {"set_key", "init", "initialized", "load interstitial", "loaded interstitial", "show interstitial",
      "displayed interstitial"},
     {"interstitial loaded " + kInterstitialUnit, "interstitial displayed " + kInterstitialUnit}},
    {"FailLoad",
     HouseAdMode::FailLoad,
     {"set_key", "init", "initialized", "load interstitial", "load_failed interstitial", "show interstitial",
      "display_failed interstitial"},
     {"interstitial load_failed " + kInterstitialUnit + Code(HouseAdSdk::kErrorNoFill),
      "interstitial display_failed " + kInterstitialUnit + Code(HouseAdSdk::kErrorNotReady)}},
    {"FailDisplay",
     HouseAdMode::FailDisplay,
     {"set_key", "init", "initialized", "load interstitial", "loaded interstitial", "show interstitial",
      "display_failed interstitial"},
     {"interstitial loaded " + kInterstitialUnit,
      "interstitial display_failed " + kInterstitialUnit + Code(HouseAdSdk::kErrorDisplayFailed)}},
    {"NeverInit",
     HouseAdMode::NeverInit,
     {"set_key", "init", "load interstitial", "load_failed interstitial", "show interstitial",
      "display_failed interstitial"},
     {"interstitial load_failed " + kInterstitialUnit + Code(HouseAdSdk::kErrorNotInitialized),
      "interstitial display_failed " + kInterstitialUnit + Code(HouseAdSdk::kErrorNotInitialized)}},
};

class HouseAdModes : public HouseAds, public ::testing::WithParamInterface<ModeCase> {};

// Initialise, load an interstitial, show it: what each mode reports, in the trace and to the
// game, and whether the overlay comes up.
TEST_P(HouseAdModes, ReportInitLoadAndShow) {
    const ModeCase& c = GetParam();
    Build(c.mode);
    Initialize();
    // Ten more seconds, so that NeverInit is shown to stay uninitialised and not merely to be
    // slow.
    world.Step(kFramesPerSecond * 10);
    EXPECT_EQ(completions, c.mode == HouseAdMode::NeverInit ? 0 : 1);
    LoadAndWait(AdFormat::Interstitial);
    sdk->Show(AdFormat::Interstitial, kInterstitialUnit);
    // Show is answered in the next frame, so one step is enough to collect its outcome.
    world.Step(1);

    EXPECT_EQ(AdActions(), c.actions);
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(Shown("ad.interstitial").has_value(), c.mode == HouseAdMode::Normal);
    // Shown or failed to show, the ad is used up.
    EXPECT_FALSE(sdk->IsReady(AdFormat::Interstitial, kInterstitialUnit));
}

INSTANTIATE_TEST_SUITE_P(Modes, HouseAdModes, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAds, ReportsComeInTheFrameLoopNotInsideTheCall) {
    Build();
    Initialize();
    sdk->Show(AdFormat::Rewarded, kRewardedUnit);
    // Nothing may arrive before Show returns, so a caller is not re-entered by its own request;
    // the failure comes with the next step.
    EXPECT_THAT(reports, IsEmpty());
    world.Step(1);
    EXPECT_THAT(reports, ElementsAre("rewarded display_failed " + kRewardedUnit + Code(HouseAdSdk::kErrorNotReady)));
}

TEST_F(HouseAds, ASecondAdCannotShowOverTheFirst) {
    Build();
    Initialize();
    LoadAndWait(AdFormat::Interstitial);
    LoadAndWait(AdFormat::Rewarded);
    sdk->Show(AdFormat::Interstitial, kInterstitialUnit);
    // Asked for in the same frame as the first show, and still refused. Unlike a display failure
    // in FailDisplay mode, this refusal does not use up the loaded ad, which stays ready.
    sdk->Show(AdFormat::Rewarded, kRewardedUnit);
    world.Step(1);
    EXPECT_THAT(reports, ElementsAre("interstitial loaded " + kInterstitialUnit, "rewarded loaded " + kRewardedUnit,
                                     "interstitial displayed " + kInterstitialUnit,
                                     "rewarded display_failed " + kRewardedUnit + Code(HouseAdSdk::kErrorAlreadyShowing)));
    EXPECT_TRUE(sdk->IsReady(AdFormat::Rewarded, kRewardedUnit));
    EXPECT_FALSE(Shown("ad.rewarded").has_value());
}

TEST_F(HouseAds, AShownAdCoversTheGameUntilItsCloseButtonIsPressed) {
    Build();
    Initialize();
    LoadAndWait(AdFormat::Interstitial);
    // Drops the events of initialising and loading, so the lists below begin with the show.
    trace.clear();
    reports.clear();
    sdk->Show(AdFormat::Interstitial, kInterstitialUnit);
    world.Step(1);
    EXPECT_THAT(UiChanges(), ElementsAre("ad.interstitial shown", "ad.close shown"));
    // The backdrop takes fingers everywhere, and a tap on it closes nothing.
    const glm::vec2 corners[] = {{1.0f, 1.0f}, {540.0f, 960.0f}, {1079.0f, 1919.0f}};
    // The points lie just inside two opposite corners and at the middle of the screen.
    for (glm::vec2 point : corners) EXPECT_TRUE(ui.IsOverInterface(point));
    world.Fingers().QueueDown({540.0f, 960.0f});
    world.Fingers().QueueUp({540.0f, 960.0f});
    world.Step(1);
    EXPECT_TRUE(Shown("ad.interstitial").has_value());

    PressClose();
    EXPECT_FALSE(Shown("ad.interstitial").has_value());
    EXPECT_FALSE(ui.IsOverInterface({540.0f, 960.0f}));
    EXPECT_THAT(UiChanges(), ElementsAre("ad.interstitial shown", "ad.close shown", "ad.interstitial hidden", "ad.close hidden"));
    // One more second, in which a repeated hidden report would turn up.
    world.Step(kFramesPerSecond);
    EXPECT_THAT(reports, ElementsAre("interstitial displayed " + kInterstitialUnit, "interstitial hidden " + kInterstitialUnit));
    EXPECT_THAT(AdActions(), ElementsAre("show interstitial", "displayed interstitial", "hidden interstitial"));
}

TEST_F(HouseAds, AReloadAskedForOnCloseShowsAgain) {
    Build();
    Initialize();
    // The load is requested from inside the hidden report, so the SDK must accept a call while it
    // is still reporting.
    sdk->interstitialEvents.onHidden.Subscribe([this](const std::string& unit) { sdk->Load(AdFormat::Interstitial, unit); });
    LoadAndWait(AdFormat::Interstitial);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(sdk->IsReady(AdFormat::Interstitial, kInterstitialUnit));
        sdk->Show(AdFormat::Interstitial, kInterstitialUnit);
        world.Step(1);
        PressClose();
        // The new load has only just been asked for, so the ad that was closed must not pass as
        // ready.
        EXPECT_FALSE(sdk->IsReady(AdFormat::Interstitial, kInterstitialUnit));
        // Lets the reload finish, which the ASSERT at the top of the next round relies on.
        world.Step(kLoadFrames);
    }
    EXPECT_THAT(UiChanges(), ElementsAre("ad.interstitial shown", "ad.close shown", "ad.interstitial hidden", "ad.close hidden",
                                         "ad.interstitial shown", "ad.close shown", "ad.interstitial hidden", "ad.close hidden"));
}

struct RewardCase {
    const char* name;
    int framesOpen;  // from the show to the frame the close is pressed in
    std::vector<std::string> reports;
};

// The edge lies between 299 and 300 frames. Closing in frame 300 still pays, with the reward
// reported before the hidden event, and staying open for 600 frames pays once, not twice.
const RewardCase kRewardCases[] = {
    {"ClosedEarly", kRewardFrames / 2, {"rewarded displayed " + kRewardedUnit, "rewarded hidden " + kRewardedUnit}},
    {"ClosedAFrameShort", kRewardFrames - 1, {"rewarded displayed " + kRewardedUnit, "rewarded hidden " + kRewardedUnit}},
    {"ClosedAsTheTimeIsUp", kRewardFrames,
     {"rewarded displayed " + kRewardedUnit, "rewarded reward " + kRewardedUnit + " 1", "rewarded hidden " + kRewardedUnit}},
    {"LeftOpen", kRewardFrames * 2,
     {"rewarded displayed " + kRewardedUnit, "rewarded reward " + kRewardedUnit + " 1", "rewarded hidden " + kRewardedUnit}},
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class HouseAdRewards : public HouseAds, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(HouseAdRewards, AreEarnedByFiveSecondsOnScreen) {
    const RewardCase& c = GetParam();
    Build();
    Initialize();
    LoadAndWait(AdFormat::Rewarded);
    reports.clear();
    trace.clear();
    sdk->Show(AdFormat::Rewarded, kRewardedUnit);
    // One frame fewer than the case asks for, because PressClose steps the last one: for 300 that
    // is 299 here and the close in frame 300.
    world.Step(c.framesOpen - 1);
    EXPECT_THAT(UiChanges(), ElementsAre("ad.rewarded shown", "ad.close shown"));
    PressClose();
    // Another five seconds after the close, so a reward timer that kept running would be caught.
    world.Step(kRewardFrames);
    EXPECT_EQ(reports, c.reports);
    EXPECT_FALSE(Shown("ad.rewarded").has_value());
}

INSTANTIATE_TEST_SUITE_P(Closes, HouseAdRewards, ::testing::ValuesIn(kRewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAds, TheRewardComesWhileTheAdIsStillOpen) {
    Build();
    Initialize();
    LoadAndWait(AdFormat::Rewarded);
    reports.clear();
    sdk->Show(AdFormat::Rewarded, kRewardedUnit);
    // The first frame after Show already counts, so 299 frames bring no reward and the next one
    // does.
    world.Step(kRewardFrames - 1);
    EXPECT_THAT(reports, ElementsAre("rewarded displayed " + kRewardedUnit));
    world.Step(1);
    EXPECT_THAT(reports, ElementsAre("rewarded displayed " + kRewardedUnit, "rewarded reward " + kRewardedUnit + " 1"));
    // Earning the reward does not close the ad; that is left to the close button.
    EXPECT_TRUE(Shown("ad.rewarded").has_value());
}

TEST_F(HouseAds, TheBannerIsABarAtTheBottomCentre) {
    Build();
    Initialize();
    // Showing a banner that does not exist yet has no visible effect and is not remembered:
    // creating it afterwards leaves it hidden until the next ShowBanner. The early call is still
    // traced.
    sdk->ShowBanner(kBannerUnit);
    world.Step(1);
    EXPECT_FALSE(Shown("ad.banner").has_value());

    sdk->CreateBanner(kBannerUnit, BannerPosition::BottomCenter);
    world.Step(1);
    EXPECT_FALSE(Shown("ad.banner").has_value());
    sdk->ShowBanner(kBannerUnit);
    world.Step(1);
    const std::optional<glm::vec2> centre = Shown("ad.banner");
    ASSERT_TRUE(centre.has_value());
    EXPECT_FLOAT_EQ(centre->x, 540.0f);
    const std::vector<UiName*> names = world.GetScene().FindAll<UiName>(false);
    // An ASSERT, because the next line takes the first element.
    ASSERT_EQ(names.size(), 1u);
    const UiRect rect = names[0]->GetGameObject().GetComponent<RectTransform>()->WorldRect();
    // The bar starts at the very bottom of the screen and is less than a tenth of its height, 192
    // units.
    EXPECT_FLOAT_EQ(rect.min.y, 0.0f);
    EXPECT_GT(rect.Max().y, 0.0f);
    EXPECT_LT(rect.Max().y, 1920.0f * 0.1f);
    EXPECT_TRUE(ui.IsOverInterface(*centre));

    sdk->HideBanner(kBannerUnit);
    world.Step(1);
    EXPECT_FALSE(Shown("ad.banner").has_value());
    EXPECT_THAT(UiChanges(), ElementsAre("ad.banner shown", "ad.banner hidden"));
    EXPECT_THAT(AdActions(), ElementsAre("set_key", "init", "initialized", "banner_show banner", "banner_create banner",
                                         "banner_show banner", "banner_hide banner"));
}

TEST_F(HouseAds, NoBannerBeforeInitialisation) {
    Build(HouseAdMode::NeverInit);
    Initialize();
    sdk->CreateBanner(kBannerUnit, BannerPosition::BottomCenter);
    sdk->ShowBanner(kBannerUnit);
    world.Step(1);
    // Without a completed initialisation, creating and showing are both ignored and no interface
    // event is traced.
    EXPECT_FALSE(Shown("ad.banner").has_value());
    EXPECT_THAT(UiChanges(), IsEmpty());
}

TEST_F(HouseAds, ItsViewsGoWithIt) {
    Build();
    Initialize();
    sdk->CreateBanner(kBannerUnit, BannerPosition::BottomCenter);
    sdk->ShowBanner(kBannerUnit);
    LoadAndWait(AdFormat::Interstitial);
    sdk->Show(AdFormat::Interstitial, kInterstitialUnit);
    world.Step(1);
    // Confirms the overlay is really taking fingers, since otherwise the checks after the
    // destruction would prove nothing.
    ASSERT_TRUE(ui.IsOverInterface({540.0f, 960.0f}));
    // Removing the SDK's object must take the overlay and the banner along. The empty list of
    // roots shows that no view is left behind on its own.
    world.GetScene().Destroy(sdk->GetGameObject());
    world.Step(1);
    EXPECT_FALSE(Shown("ad.interstitial").has_value());
    EXPECT_FALSE(Shown("ad.banner").has_value());
    EXPECT_FALSE(ui.IsOverInterface({540.0f, 960.0f}));
    EXPECT_TRUE(world.GetScene().Roots().empty());
}

TEST_F(HouseAds, TheTraceNamesRolesNeverTheKeyOrTheUnits) {
    Build();
    Initialize();
    sdk->CreateBanner(kBannerUnit, BannerPosition::BottomCenter);
    sdk->ShowBanner(kBannerUnit);
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        LoadAndWait(format);
        sdk->Show(format, UnitFor(format));
        sdk->Show(format, UnitFor(format));  // refused: one is on screen
        // Long enough for the rewarded ad to pay out, so reward events are searched as well.
        world.Step(kRewardFrames);
        PressClose();
    }
    world.Step(1);
    // Four reports for the interstitial (loaded, displayed, refused, hidden) and five for the
    // rewarded ad, which adds the reward. A different count would mean some path was not
    // exercised.
    ASSERT_EQ(reports.size(), 9u);
    for (const TraceEvent& e : trace) {
        // All fields are turned into text, so an id is found in whatever field and kind of event
        // it appears.
        const std::string text = TraceJson::ToJson(e.fields).dump();
        for (const std::string& secret : {kSdkKey, kInterstitialUnit, kRewardedUnit, kBannerUnit}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
        if (e.kind == "ad" && e.fields.Contains("unit")) {
            EXPECT_THAT(e.fields["unit"].Text(), ::testing::AnyOf("interstitial", "rewarded", "banner"));
        }
    }
}

}  // namespace
}  // namespace plunge
