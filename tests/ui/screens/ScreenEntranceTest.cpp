/*
 * Checks the small motions that bring screens to life: the blink of the lobby prompt, the title
 * moving in on the fail panel, and the scale-up component on the gauge's verdict. Elements are
 * found under the canvas by their ui name and sampled as the world steps.
 */
#include "support/Bounded.h"
#include "support/GameRig.h"

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiName.h"
#include "ui/ingame/ScaleUpTextUI.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

GameObject& Element(GameRig& rig, const std::string& element) {
    for (UiName* name : rig.Scene().canvas->GetGameObject().GetComponentsInChildren<UiName>(true)) {
        if (name->Element() == element) return name->GetGameObject();
    }
    // Throwing ends the test with the missing name instead of handing back an invalid reference.
    throw std::runtime_error("no element " + element);
}

// The label under an element, found by the child's name.
GameObject& Child(GameRig& rig, const std::string& element, const char* child) {
    return Element(rig, element).GetTransform().Find(child)->GetGameObject();
}

TEST(ScreenEntranceTest, TheLobbyPromptBlinks) {
    GameRig rig;
    rig.store->SetInt("currentStage", 3);
    rig.Boot();
    rig.EnterLobby();
    // Keeps the lowest alpha seen over one second, so the test does not depend on the blink's
    // phase.
    float lowest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        rig.world.Step();
        lowest = std::min(lowest, Child(rig, "lobby.prompt", "Label").GetComponent<Text>()->Color().w);
    }
    EXPECT_LT(lowest, 0.7f);
}

TEST(ScreenEntranceTest, TheResultTitleDropsInAndTheVerdictCarriesItsScaleUp) {
    GameRig rig;
    rig.store->SetInt("currentStage", 3);
    rig.Boot();
    rig.EnterLobby();
    rig.Down();
    rig.Game().subGameStateSubject.OnNext(SubGameStates::InGame_Fail);
    RectTransform& title = *Child(rig, "result.fail", "Title").GetComponent<RectTransform>();
    // The resting place has to be read before the panel opens, while the title is not yet moving.
    const glm::vec2 rest = title.AnchoredPosition();
    // The panel is due after about 60 frames; 90 bounds the wait.
    ASSERT_TRUE(StepUntil([&] { return Element(rig, "result.fail").ActiveInHierarchy(); }, [&] { rig.world.Step(); }, 90));
    EXPECT_LT(title.AnchoredPosition().y, rest.y);
    rig.world.Step(30);
    EXPECT_FLOAT_EQ(title.AnchoredPosition().y, rest.y);
    EXPECT_NE(Element(rig, "ingame.gauge.verdict").GetComponent<ScaleUpTextUI>(), nullptr);
}

}  // namespace
}  // namespace plunge::test
