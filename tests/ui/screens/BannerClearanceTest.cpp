#include "support/Bounded.h"
#include "support/GameRig.h"

#include "core/GameManager.h"
#include "engine/ads/HouseAdSdk.h"
#include "engine/input/ElementLocator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plunge {
namespace {

// A stage past the one where the banner starts.
constexpr int kBannerStage = 3;
constexpr int kAdFrames = 180;
constexpr int kAttemptFrames = 60 * 20;

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// The house banner at the bottom of the screen, with the game's screens over it in turn.
class BannerClearanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.adSdk = &rig.world.GetScene().CreateObject("Ads").AddComponent<HouseAdSdk>();
        rig.Boot();
        rig.Game().SetCurrentStage(kBannerStage);
        rig.EnterLobby();
        ASSERT_TRUE(test::StepUntil([this] { return Shown("ad.banner"); }, [this] { rig.world.Step(); }, kAdFrames));
    }
    bool Shown(const char* element) const { return rig.world.Elements()->ShownElementCenter(element).has_value(); }
    UiRect Banner() {
        for (const UiName* name : rig.world.GetScene().FindAll<UiName>(false)) {
            if (name->Element() == "ad.banner") return name->GetGameObject().GetComponent<RectTransform>()->WorldRect();
        }
        return {};
    }
    // The game's shown controls (raycast targets of a button) that overlap the banner, by object
    // name. Full-screen backdrops that only stop fingers are no controls.
    std::vector<std::string> Covered() {
        const UiRect banner = Banner();
        std::vector<std::string> covered;
        for (const Graphic* graphic : rig.Scene().canvas->GetGameObject().GetComponentsInChildren<Graphic>()) {
            if (!graphic->IsActiveAndEnabled() || !graphic->RaycastTarget() || graphic->Rect() == nullptr) continue;
            if (graphic->GetGameObject().GetComponentInParent<Button>() == nullptr) continue;
            ++controls;
            if (Overlap(graphic->Rect()->WorldRect(), banner)) covered.push_back(graphic->GetGameObject().name);
        }
        return covered;
    }

    test::GameRig rig;
    int controls = 0;  // the controls Covered has looked at
};

TEST_F(BannerClearanceTest, TheBannerCoversNoControlOfTheLobbyTheAttemptOrTheResult) {
    EXPECT_EQ(Covered(), std::vector<std::string>{}) << "in the lobby";
    rig.Down();
    rig.world.Step(8);
    EXPECT_EQ(Covered(), std::vector<std::string>{}) << "crouching";
    rig.Up();
    rig.world.Step(10);
    EXPECT_EQ(Covered(), std::vector<std::string>{}) << "in flight";
    ASSERT_TRUE(test::StepUntil([this] { return Shown("result.retry") || Shown("result.next"); }, [this] { rig.world.Step(); },
                                kAttemptFrames));
    ASSERT_TRUE(Shown("ad.banner"));
    EXPECT_EQ(Covered(), std::vector<std::string>{}) << "on the result screen";
    EXPECT_GT(controls, 0);
}

}  // namespace
}  // namespace plunge
