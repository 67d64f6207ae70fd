#include "render/GamePicture.h"
#include "support/Bounded.h"
#include "support/GameRig.h"
#include "support/ParamName.h"

#include "app/DrawKey.h"
#include "app/GameAssets.h"
#include "app/OffscreenDrawing.h"
#include "app/WorldCollector.h"
#include "core/GameManager.h"
#include "diver/Player.h"
#include "engine/ads/HouseAdSdk.h"
#include "engine/input/ElementLocator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiName.h"
#include "services/MaxMediation.h"
#include "ui/screens/ResultUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace plunge {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// A point on the open field at this size, low enough that the gauge opening above the finger
// stays on screen.
constexpr glm::vec2 kField{270.0f, 400.0f};
// Stage 1's crouch whose launch reaches the goal, and the hold that turns one flip.
constexpr int kCrouchFrames = 36;
constexpr int kRollDelayFrames = 18;
constexpr int kRollFrames = 66;
constexpr int kAttemptFrames = 60 * 20;
constexpr int kFirstStageOfMapOne = 12;
constexpr int kBannerStage = 3;  // past the stage where the banner starts
constexpr int kAdFrames = 60 * 5;

// A pixel counts as changed by a thing drawn over it when a channel moves this much.
constexpr int kChanged = 32;
// A label shows when this many pixels of its rectangle are its ink.
constexpr int kInkedPixels = 12;
// Labels and images fainter than this are fading, and not yet (or no longer) to be read.
constexpr float kShownAlpha = 0.5f;
// A label with less than this share of it showing through the images over it is not to be read.
constexpr float kSeenThrough = 0.5f;
// How far the drawn colour of a flat element may stray from its own (blending, lighting of AA).
constexpr int kPaintTolerance = 16;

class GamePicturesTest : public ::testing::Test {
protected:
    GamePicturesTest() { rig.world.GetScreen().SetSize(kWidth, kHeight); }

    void Open(int stage) {
        rig.Boot();
        rig.Game().SetCurrentStage(stage);
        ASSERT_NO_FATAL_FAILURE(rig.EnterLobby());
        source = OffscreenDrawing::FrameSource(rig.world, rig.Scene(), rig.Assets());
    }
    void StepUntil(const std::function<bool()>& done, int limit, const char* what) {
        ASSERT_TRUE(test::StepUntil(
            done, [this] { rig.world.Step(); }, limit))
            << what;
    }
    // The moments of stage 1's attempt, each from the one before.
    void Crouch() {
        rig.Down(kField);
        ASSERT_EQ(Diver().PlayerState(), PlayerStates::Crouch);
        // Half the bend, so the gauge's fill shows beside its zone.
        const Image& fill = GaugePart("Fill");
        const auto step = [this] {
            rig.world.Step();
            ++crouched;
        };
        ASSERT_TRUE(test::StepUntil([&] { return fill.FillAmount() >= 0.5f; }, step, kCrouchFrames))
            << "the gauge never filled";
    }
    void Roll() {
        rig.world.Step(kCrouchFrames - crouched);
        rig.Up(kField);
        StepUntil([this] { return Diver().PlayerState() == PlayerStates::Jump; }, kAttemptFrames, "no launch");
        rig.world.Step(kRollDelayFrames);
        rig.Down(kField);
        StepUntil([this] { return Diver().PlayerState() == PlayerStates::Roll; }, kAttemptFrames, "no roll");
    }
    void Splash() {
        rig.world.Step(kRollFrames);
        rig.Up(kField);
        StepUntil([this] { return rig.Game().SubGameState() != SubGameStates::InGame_Play; }, kAttemptFrames,
                  "no entry");
    }
    void Result() {
        StepUntil([this] { return Shown("result.next") || Shown("result.retry"); }, kAttemptFrames, "no result panel");
        // The panel pops in and settles.
        rig.world.Step(static_cast<int>(2.0f * ResultUI::kPopSeconds * 60.0f) + 1);
    }

    DrawFrame Collect() {
        DrawFrame frame;
        source->Collect(frame);
        return frame;
    }
    test::GamePicture Draw(const DrawFrame& frame) {
        drawing.GetRenderer().Draw(frame, drawing.Viewport());
        return {kWidth, kHeight, drawing.ReadPixels(drawing.Viewport())};
    }
    test::GamePicture DrawWithout(DrawFrame frame, const std::function<bool(const DrawMesh&)>& leaveOut) {
        std::erase_if(frame.meshes, leaveOut);
        return Draw(frame);
    }

    Player& Diver() { return *rig.Game().ActivePlayer(); }
    bool Shown(const char* element) const { return rig.world.Elements()->ShownElementCenter(element).has_value(); }
    const GameObject& Element(const std::string& element) {
        for (const UiName* name : rig.world.GetScene().FindAll<UiName>(true)) {
            if (name->Element() == element) return name->GetGameObject();
        }
        ADD_FAILURE() << "no element " << element;
        return rig.Scene().canvas->GetGameObject();
    }
    const Image& GaugePart(const char* part) {
        for (const auto& child : Element("ingame.gauge").Children()) {
            if (child->name == part) return *child->GetComponent<Image>();
        }
        ADD_FAILURE() << "no gauge part " << part;
        return *Element("ingame.gauge").GetComponentInChildren<Image>();
    }
    static const DrawUiElement* Drawn(const DrawFrame& frame, const void* component) {
        for (const DrawUiElement& element : frame.interface) {
            if (element.key == DrawKeyOf(component)) return &element;
        }
        return nullptr;
    }

    // Not blank: many colours, none of them over most of the picture.
    static void ExpectNotBlank(const test::GamePicture& picture) {
        EXPECT_GT(picture.DistinctColours(), 500);
        EXPECT_LT(picture.CommonestShare(), 0.5f);
    }
    // Where the camera projects the diver's body, the picture changes when his parts are left out.
    void ExpectDiverWhereProjected(const DrawFrame& frame, const test::GamePicture& picture) {
        std::set<std::uint64_t> parts;
        for (const Collider* collider : Diver().GetGameObject().GetComponentsInChildren<Collider>())
            parts.insert(DrawKeyOf(collider));
        const test::GamePicture without =
            DrawWithout(frame, [&](const DrawMesh& mesh) { return parts.contains(mesh.key); });
        const glm::vec4 clip =
            frame.camera.projection * frame.camera.view * glm::vec4(Diver().DisplayTrasform().Position(), 1.0f);
        const glm::vec2 at = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kWidth, kHeight);
        ASSERT_TRUE(picture.Whole().Contains(at)) << "the body is off the picture, at " << at.x << ", " << at.y;
        const UiRect around{at - glm::vec2(4.0f), glm::vec2(8.0f)};
        EXPECT_GT(picture.CountDiffering(without, around, kChanged), picture.Area(around) / 2)
            << "no diver around " << at.x << ", " << at.y;
    }
    // Every label on show has its ink inside its rectangle: the picture changes there when the
    // label alone is left out. Labels under an opaque element drawn after them are hidden.
    void ExpectLabelsInked(const DrawFrame& frame, const test::GamePicture& picture) {
        for (std::size_t i = 0; i < frame.interface.size(); ++i) {
            const DrawUiElement& label = frame.interface[i];
            if (label.kind != DrawUiElement::Kind::Text || label.text.empty() || label.color.w < kShownAlpha) continue;
            if (picture.Area(label.rect) * 2 < label.rect.size.x * label.rect.size.y || Hidden(frame, i)) continue;
            DrawFrame without = frame;
            without.interface.erase(without.interface.begin() + static_cast<std::ptrdiff_t>(i));
            EXPECT_GE(picture.CountDiffering(Draw(without), label.rect, kChanged), kInkedPixels)
                << "\"" << label.text << "\"";
            ++labels;
        }
    }
    // Dimmed past reading by what lies over it: the images drawn later over its centre let less
    // than half of it through (a backdrop behind a panel dims the screen on purpose).
    static bool Hidden(const DrawFrame& frame, std::size_t index) {
        const glm::vec2 centre = frame.interface[index].rect.Center();
        float through = 1.0f;
        for (std::size_t i = index + 1; i < frame.interface.size(); ++i) {
            const DrawUiElement& over = frame.interface[i];
            if (over.kind == DrawUiElement::Kind::Image && over.rect.Contains(centre)) through *= 1.0f - over.color.w;
        }
        return through < kSeenThrough;
    }
    // The element's image covers most of its rectangle in its own colour.
    void ExpectPainted(const DrawFrame& frame, const test::GamePicture& picture, const GameObject& object) {
        const Image* image = object.GetComponent<Image>();
        ASSERT_NE(image, nullptr) << object.name;
        const DrawUiElement* drawn = Drawn(frame, image);
        ASSERT_NE(drawn, nullptr) << object.name << " is not in the frame";
        const glm::ivec3 colour = test::GamePicture::Bytes(glm::vec3(drawn->color));
        EXPECT_GT(picture.CountNear(drawn->rect, colour, kPaintTolerance), picture.Area(drawn->rect) / 2)
            << object.name;
    }

    test::GameRig rig;
    OffscreenDrawing drawing{kWidth, kHeight};
    std::unique_ptr<DrawFrameSource> source;
    int labels = 0;    // the labels ExpectLabelsInked has looked at
    int crouched = 0;  // frames stepped since the crouch began
};

// The five moments of a stage 1 attempt, each reached by the game's own events.
struct Moment {
    const char* name;
    int steps;   // how many of Crouch, Roll, Splash, Result to play
    bool diver;  // the diver is in view
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

class GamePicturesMoment : public GamePicturesTest, public ::testing::WithParamInterface<Moment> {
protected:
    void Reach(const Moment& moment) {
        ASSERT_NO_FATAL_FAILURE(Open(1));
        const std::function<void()> steps[] = {[this] { Crouch(); }, [this] { Roll(); }, [this] { Splash(); },
                                               [this] { Result(); }};
        for (int i = 0; i < moment.steps; ++i) ASSERT_NO_FATAL_FAILURE(steps[i]());
    }
};

TEST_P(GamePicturesMoment, ShowsTheSceneTheDiverAndEveryLabelTheSameWhenDrawnTwice) {
    ASSERT_NO_FATAL_FAILURE(Reach(GetParam()));
    const DrawFrame frame = Collect();
    const test::GamePicture picture = Draw(frame);
    picture.KeepAs(GetParam().name);
    ExpectNotBlank(picture);
    if (GetParam().diver) ExpectDiverWhereProjected(frame, picture);
    ExpectLabelsInked(frame, picture);
    EXPECT_GT(labels, 0);
    EXPECT_TRUE(Draw(Collect()) == picture) << "the same state drew another picture";
}

INSTANTIATE_TEST_SUITE_P(StageOne, GamePicturesMoment,
                         ::testing::Values(Moment{"Lobby", 0, true}, Moment{"Crouch", 1, true}, Moment{"Roll", 2, true},
                                           Moment{"Splash", 3, false}, Moment{"Result", 4, false}),
                         [](const ::testing::TestParamInfo<Moment>& info) { return test::ParamName(info.param.name); });

TEST_F(GamePicturesTest, ACrouchShowsTheGaugesFillAndZoneInsideItsRectangle) {
    ASSERT_NO_FATAL_FAILURE(Open(1));
    ASSERT_NO_FATAL_FAILURE(Crouch());
    const DrawFrame frame = Collect();
    const test::GamePicture picture = Draw(frame);
    const DrawUiElement* gauge = Drawn(frame, Element("ingame.gauge").GetComponentInChildren<Image>());
    ASSERT_NE(gauge, nullptr);
    for (const char* part : {"Fill", "Zone"}) {
        const DrawUiElement* arc = Drawn(frame, &GaugePart(part));
        ASSERT_NE(arc, nullptr) << part;
        EXPECT_GT(picture.CountNear(gauge->rect, test::GamePicture::Bytes(glm::vec3(arc->color)), kPaintTolerance), 200)
            << part;
    }
}

TEST_F(GamePicturesTest, TheEntrysSplashShows) {
    ASSERT_NO_FATAL_FAILURE(Open(1));
    ASSERT_NO_FATAL_FAILURE(Crouch());
    ASSERT_NO_FATAL_FAILURE(Roll());
    ASSERT_NO_FATAL_FAILURE(Splash());
    DrawFrame frame = Collect();
    const glm::vec4 foam(rig.Assets().looks.table.ForMap(0).foam, 1.0f);
    ASSERT_FALSE(frame.billboards.empty());
    const test::GamePicture picture = Draw(frame);
    frame.billboards.clear();
    const test::GamePicture without = DrawWithout(frame, [&](const DrawMesh& mesh) { return mesh.color == foam; });
    EXPECT_GT(picture.CountDiffering(without, picture.Whole(), kChanged), 100);
}

TEST_F(GamePicturesTest, TwoMapsShowTheirOwnSky) {
    ASSERT_NO_FATAL_FAILURE(Open(1));
    const UiRect top{glm::vec2(0.0f, kHeight - 40), glm::vec2(kWidth, 40)};
    const glm::vec3 first = Draw(Collect()).Mean(top);
    rig.Game().SetCurrentStage(kFirstStageOfMapOne);
    ASSERT_NO_FATAL_FAILURE(rig.EnterLobby());
    const glm::vec3 second = Draw(Collect()).Mean(top);
    // Each is nearer its own map's sky than the other's.
    const glm::vec3 own[] = {
        glm::vec3(test::GamePicture::Bytes(rig.Assets().looks.table.ForMap(0).environment.skyTop)),
        glm::vec3(test::GamePicture::Bytes(rig.Assets().looks.table.ForMap(1).environment.skyTop))};
    EXPECT_GT(glm::distance(first, second), 40.0f);
    EXPECT_LT(glm::distance(first, own[0]), glm::distance(first, own[1]));
    EXPECT_LT(glm::distance(second, own[1]), glm::distance(second, own[0]));
}

// A ghost: the same stage played in a world of its own, pressed in the same frame and released
// sooner, drawn beside the diver pale and see-through while the diver stays opaque.
TEST_F(GamePicturesTest, AGhostShowsSeeThroughBesideTheOpaqueDiver) {
    constexpr int kGhostCrouchFrames = 24;
    constexpr int kFlightFrames = 40;
    constexpr float kAlpha = 0.4f;
    ASSERT_NO_FATAL_FAILURE(Open(1));
    test::GameRig ghost;
    ghost.world.GetScreen().SetSize(kWidth, kHeight);
    ghost.Boot();
    ghost.Game().SetCurrentStage(1);
    ASSERT_NO_FATAL_FAILURE(ghost.EnterLobby());
    rig.Down(kField);
    ghost.Down(kField);
    for (int frame = 1; frame <= kGhostCrouchFrames + kFlightFrames; ++frame) {
        frame == kCrouchFrames ? rig.Up(kField) : rig.world.Step();
        frame == kGhostCrouchFrames ? ghost.Up(kField) : ghost.world.Step();
    }
    ASSERT_EQ(Diver().PlayerState(), PlayerStates::Dive);
    const Player& figure = *ghost.Game().ActivePlayer();
    DrawFrame frame = Collect();
    WorldCollector(ghost.world.GetScene(), *ghost.Scene().stageManager)
        .CollectGhost(figure.GetGameObject(), rig.Assets().looks.table.ForMap(0), kAlpha, frame);
    ASSERT_FALSE(frame.ghosts.empty());
    for (const DrawMesh& part : frame.ghosts) EXPECT_FLOAT_EQ(part.color.w, kAlpha);
    const test::GamePicture picture = Draw(frame);
    picture.KeepAs("Ghost");
    ExpectDiverWhereProjected(frame, picture);
    DrawFrame without = frame;
    without.ghosts.clear();
    DrawFrame opaque = without;
    for (DrawMesh part : frame.ghosts) {
        part.color.w = 1.0f;
        opaque.meshes.push_back(part);
    }
    // The ghost's part farthest on screen from the diver, clear of him.
    const auto onScreen = [&frame](glm::vec3 point) {
        const glm::vec4 clip = frame.camera.projection * frame.camera.view * glm::vec4(point, 1.0f);
        return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kWidth, kHeight);
    };
    const glm::vec2 diver = onScreen(Diver().DisplayTrasform().Position());
    glm::vec2 at = diver;
    for (const DrawMesh& part : frame.ghosts) {
        const glm::vec2 seen = onScreen(glm::vec3(part.model[3]));
        if (glm::distance(seen, diver) > glm::distance(at, diver)) at = seen;
    }
    ASSERT_TRUE(picture.Whole().Contains(at)) << "the ghost is off the picture, at " << at.x << ", " << at.y;
    EXPECT_GT(glm::distance(at, diver), 20.0f) << "the ghost is hidden behind the diver";
    const UiRect around{at - glm::vec2(3.0f), glm::vec2(6.0f)};
    EXPECT_GT(picture.CountDiffering(Draw(without), around, kChanged / 2), picture.Area(around) / 2) << "the ghost shows";
    EXPECT_GT(picture.CountDiffering(Draw(opaque), around, kChanged / 2), picture.Area(around) / 2) << "and is see-through";
}

class GamePicturesAds : public GamePicturesTest {
protected:
    void SetUp() override {
        rig.adSdk = &rig.world.GetScene().CreateObject("Ads").AddComponent<HouseAdSdk>();
        ASSERT_NO_FATAL_FAILURE(Open(kBannerStage));
        StepUntil([this] { return Shown("ad.banner"); }, kAdFrames, "no banner");
    }
    // Shows a full-screen ad through the game's mediation once one has loaded.
    void ShowOverlay(const std::function<bool()>& show, const char* element) {
        StepUntil(show, kAdFrames, "no ad loaded");
        StepUntil([&] { return Shown(element); }, kAdFrames, element);
    }
    void ExpectOverlay(const char* element) {
        const DrawFrame frame = Collect();
        const test::GamePicture picture = Draw(frame);
        picture.KeepAs(element);
        for (const Image* image : Element(element).GetComponentsInChildren<Image>()) {
            ExpectPainted(frame, picture, image->GetGameObject());
        }
        ExpectLabelsInked(frame, picture);
        EXPECT_GE(labels, 2) << "its title and its close";
    }
};

TEST_F(GamePicturesAds, TheBannerIsDrawnAndLeavesEveryControlAsItWas) {
    const DrawFrame frame = Collect();
    const test::GamePicture picture = Draw(frame);
    picture.KeepAs("banner");
    const GameObject& banner = Element("ad.banner");
    ExpectPainted(frame, picture, banner);
    ExpectLabelsInked(frame, picture);
    // The picture without the banner's bar and label: no control's pixels differ.
    std::set<std::uint64_t> bar;
    for (const Graphic* graphic : banner.GetComponentsInChildren<Graphic>()) bar.insert(DrawKeyOf(graphic));
    DrawFrame without = frame;
    std::erase_if(without.interface, [&](const DrawUiElement& element) { return bar.contains(element.key); });
    const test::GamePicture bare = Draw(without);
    int controls = 0;
    for (const Graphic* graphic : rig.Scene().canvas->GetGameObject().GetComponentsInChildren<Graphic>()) {
        if (!graphic->RaycastTarget() || graphic->GetGameObject().GetComponentInParent<Button>() == nullptr) continue;
        const DrawUiElement* drawn = Drawn(frame, graphic);
        if (drawn == nullptr) continue;
        EXPECT_EQ(picture.CountDiffering(bare, drawn->rect, 1), 0)
            << graphic->GetGameObject().name << " is under the banner";
        ++controls;
    }
    EXPECT_GT(controls, 0);
}

TEST_F(GamePicturesAds, TheInterstitialAndTheRewardedOverlaysAreDrawn) {
    ASSERT_NO_FATAL_FAILURE(
        ShowOverlay([this] { return rig.Scene().mediation->ShowInterstitial(); }, "ad.interstitial"));
    ExpectOverlay("ad.interstitial");
    ASSERT_TRUE(rig.Tap("ad.close"));
    labels = 0;
    ASSERT_NO_FATAL_FAILURE(ShowOverlay([this] { return rig.Scene().mediation->ShowRewardAds(); }, "ad.rewarded"));
    ExpectOverlay("ad.rewarded");
}

}  // namespace
}  // namespace plunge
