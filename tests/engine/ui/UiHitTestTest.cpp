#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace plunge {
namespace {

// A lobby-like screen on the reference resolution:
//   backdrop  full screen, not a raycast target
//   panel     400 x 400 at the centre, an image
//     play      200 x 100 at the panel's centre, an image
//   hidden    (inactive) a 400 x 400 image over the panel
//     child     its active image child
//   title     a label at the top, not a raycast target by default
//   muted     an image at the bottom left whose component is disabled
//   popup     (an earlier canvas, sorting order 1) a 100 x 100 image at the panel's right edge
class UiHitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& scene = world.GetScene();
        // Made first, yet on top of the lobby by its sorting order.
        Canvas& overlay = UiFactory::CreateCanvas(scene, "overlay");
        overlay.SetSortingOrder(1);
        UiFactory::CreateElement(overlay.Rect(), "popup", {0.5f, 0.5f}, {200.0f, 0.0f}, {100.0f, 100.0f})
            .GetGameObject()
            .AddComponent<Image>();
        Canvas& canvas = UiFactory::CreateCanvas(scene, "lobby");
        RectTransform& root = canvas.Rect();
        RectTransform& backdrop = UiFactory::CreateElement(root, "backdrop", {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1920.0f});
        backdrop.GetGameObject().AddComponent<Image>().SetRaycastTarget(false);
        RectTransform& panel = UiFactory::CreateElement(root, "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
        panel.GetGameObject().AddComponent<Image>();
        RectTransform& play = UiFactory::CreateElement(panel, "play", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
        play.GetGameObject().AddComponent<Image>();
        RectTransform& hidden = UiFactory::CreateElement(root, "hidden", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
        hidden.GetGameObject().AddComponent<Image>();
        UiFactory::CreateElement(hidden, "child", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f})
            .GetGameObject()
            .AddComponent<Image>();
        hidden.GetGameObject().SetActive(false);
        UiFactory::CreateElement(root, "title", {0.5f, 1.0f}, {0.0f, -100.0f}, {800.0f, 200.0f})
            .GetGameObject()
            .AddComponent<Text>("PLUNGE");
        UiFactory::CreateElement(root, "muted", {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f})
            .GetGameObject()
            .AddComponent<Image>()
            .SetEnabled(false);

        world.Boot();
    }

    std::optional<std::string> HitAt(glm::vec2 point) {
        Graphic* hit = ui.Raycast(point);
        if (hit == nullptr) return std::nullopt;
        return hit->GetGameObject().name;
    }

    World world;
    UiSystem ui{world};
};

TEST_F(UiHitTest, FindsTheTopmostActiveRaycastTarget) {
    struct Case {
        glm::vec2 point;
        std::optional<std::string> hit;
    };
    const Case cases[] = {
        {{540.0f, 960.0f}, "play"},    // the inactive cover and its active child are skipped
        {{540.0f, 1100.0f}, "panel"},  // beside the nested button, inside its parent
        {{740.0f, 960.0f}, "popup"},   // the higher sorting order wins over the panel's edge
        {{100.0f, 300.0f}, std::nullopt},   // only the backdrop, which takes no fingers
        {{540.0f, 1800.0f}, std::nullopt},  // a label takes no fingers by default
        {{50.0f, 50.0f}, std::nullopt},     // a disabled image takes none either
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitAt(c.point), c.hit) << c.point.x << "," << c.point.y;
        EXPECT_EQ(ui.IsOverInterface(c.point), c.hit.has_value());
    }
}

TEST_F(UiHitTest, FollowsActivationAndTheFingerSourceAsksIt) {
    GameObject& hidden = *world.GetScene().Find("lobby/hidden");
    hidden.SetActive(true);
    EXPECT_EQ(HitAt({540.0f, 960.0f}), "child");
    hidden.GetTransform().Child(0).GetGameObject().SetActive(false);
    EXPECT_EQ(HitAt({540.0f, 960.0f}), "hidden");
    world.GetScene().Find("lobby")->SetActive(false);
    EXPECT_EQ(HitAt({540.0f, 960.0f}), std::nullopt);

    std::vector<Finger> downs;
    world.Fingers().onFingerDown.Subscribe([&](const Finger& f) { downs.push_back(f); });
    world.Fingers().QueueDown({740.0f, 960.0f});
    world.Fingers().QueueUp({740.0f, 960.0f});
    world.Fingers().QueueDown({540.0f, 960.0f});
    world.Step(1);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_TRUE(downs[0].isOverGui);
    EXPECT_FALSE(downs[1].isOverGui);
}

}  // namespace
}  // namespace plunge
