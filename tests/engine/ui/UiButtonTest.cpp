/*
 * Checks that finger input queued on a World reaches a Button as clicks, and that elements can be
 * found by name for scripted taps. A UiSystem attaches itself to the World when constructed, and
 * the fixture then builds a canvas and boots the world. Touches are queued first and take effect
 * in the next Step. The system must let go of the World when destroyed, which the last test
 * checks.
 */
#include "engine/input/ElementLocator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// The centre of the 1080 x 1920 reference screen. The button reaches 150 to each side and 60 up
// and down, so kOffButton, 660 away in y, is well clear of it.
constexpr glm::vec2 kOnButton{540.0f, 960.0f};
constexpr glm::vec2 kOffButton{540.0f, 300.0f};

// A 300 x 120 button named result.next at the centre of the reference screen, with a label-like
// child image, and a cover image that is off until a test turns it on.
class UiButton : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas& canvas = UiFactory::CreateCanvas(world.GetScene(), "result");
        RectTransform& rect = UiFactory::CreateElement(canvas.Rect(), "next", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 120.0f});
        GameObject& object = rect.GetGameObject();
        object.AddComponent<Image>();
        object.AddComponent<UiName>("result.next");
        button = &object.AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
        UiFactory::CreateElement(rect, "icon", {0.0f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f}).GetGameObject().AddComponent<Image>();
        // Created after the button on the same canvas, so it lies on top. Its 1080 x 400 box takes
        // in the whole button.
        cover = &UiFactory::CreateElement(canvas.Rect(), "cover", {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 400.0f}).GetGameObject();
        cover->AddComponent<Image>();
        cover->SetActive(false);
        world.Boot();
    }

    // Puts the press and the release in separate frames, so the button has to remember the press
    // from one step to the next.
    void Tap(glm::vec2 down, glm::vec2 up) {
        world.Fingers().QueueDown(down);
        world.Step(1);
        world.Fingers().QueueUp(up);
        world.Step(1);
    }

    World world;
    // Built from world, so it must be declared after it; it is then also destroyed first.
    UiSystem ui{world};
    // Points to a component owned by the scene in world, as cover points to one of its objects;
    // neither is deleted here.
    Button* button = nullptr;
    GameObject* cover = nullptr;
    int clicks = 0;
};

TEST_F(UiButton, ClicksOnADownAndUpOverIt) {
    struct Case {
        const char* what;
        glm::vec2 down;
        glm::vec2 up;
        int clicks;
    };
    // The second case uses x = 400, just inside the button's left edge at 540 - 150 = 390 and also
    // on the icon. The icon's image must pass the click on to the button above it in the
    // hierarchy.
    const Case cases[] = {
        {"down and up on it", kOnButton, kOnButton, 1},
        {"on its child image", {400.0f, 960.0f}, {400.0f, 960.0f}, 1},
        {"slid off before the release", kOnButton, kOffButton, 0},
        {"slid on from outside", kOffButton, kOnButton, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(UiButton, IgnoresFingersWhenNotInteractableOrCovered) {
    button->SetInteractable(false);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    cover->SetActive(true);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(clicks, 0);

    // The final tap shows that the button works again as soon as the cover is off, with nothing
    // left over from the blocked taps.
    cover->SetActive(false);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, TheLocatorFindsShownElementsForScriptedTaps) {
    ASSERT_EQ(world.Elements(), &ui);
    // Looked up by the UiName text, not by the object's own name, which is just "next".
    std::optional<glm::vec2> center = world.Elements()->ShownElementCenter("result.next");
    ASSERT_TRUE(center.has_value());
    EXPECT_EQ(*center, kOnButton);
    EXPECT_FALSE(world.Elements()->ShownElementCenter("result.retry").has_value());

    // A tap NAME: down and up at the centre in one frame.
    world.Fingers().QueueDown(*center);
    world.Fingers().QueueUp(*center);
    world.Step(1);
    EXPECT_EQ(clicks, 1);

    // On a half-size screen the centre follows the layout.
    world.GetScreen().SetSize(540, 960);
    // Half of (540, 960). No step is run after the resize, so the lookup must already use the new
    // layout.
    EXPECT_EQ(world.Elements()->ShownElementCenter("result.next"), glm::vec2(270.0f, 480.0f));

    // Switching off the canvas hides the button although the button's own object is still active.
    world.GetScene().Find("result")->SetActive(false);
    EXPECT_FALSE(world.Elements()->ShownElementCenter("result.next").has_value());
}

TEST(UiSystem, UnhooksItselfWhenItGoes) {
    World world;
    {
        UiSystem ui(world);
        EXPECT_EQ(world.Elements(), &ui);
    }
    EXPECT_EQ(world.Elements(), nullptr);
    // With no system attached, the question must be answered with false and not passed on to the
    // destroyed one.
    EXPECT_FALSE(world.Fingers().IsOverInterface({540.0f, 960.0f}));
    world.Fingers().QueueDown({540.0f, 960.0f});
    world.Step(1);  // no subscriber left behind to a dead system
}

}  // namespace
}  // namespace plunge
