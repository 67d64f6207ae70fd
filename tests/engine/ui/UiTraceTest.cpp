/*
 * Checks what the trace records about interface elements that carry a UiName. The fixture listens
 * to the world's trace and turns each event into one string, its kind, a space and its fields as
 * JSON, so the tests compare whole lines in order. SetUp only builds the panel; each test boots
 * the world itself and clears the events it does not want to judge before acting.
 */
#include "app/TraceJson.h"
#include "engine/world/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "engine/world/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An in-game screen: a named retry button shown at boot, a named verdict label hidden at boot,
// an unnamed label; all under one panel.
class UiTrace : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the first element is made, so nothing recorded while building or
        // booting is missed.
        world.GetTrace().AddListener([this](const TraceEvent& e) { events.push_back(e.kind + " " + TraceJson::ToJson(e.fields).dump()); });
        Canvas& canvas = UiFactory::CreateCanvas(world.GetScene(), "ingame");
        panel = &UiFactory::CreateElement(canvas.Rect(), "panel").GetGameObject();
        RectTransform& panelRect = *panel->GetComponent<RectTransform>();
        UiFactory::CreateElement(panelRect, "retry").GetGameObject().AddComponent<UiName>("ingame.retry");
        GameObject& verdict = UiFactory::CreateElement(panelRect, "verdict").GetGameObject();
        verdict.AddComponent<UiName>("ingame.verdict");
        verdictText = &verdict.AddComponent<Text>();
        // Hidden before the boot, so that the boot reports the retry button alone.
        verdict.SetActive(false);
        plainText = &UiFactory::CreateElement(panelRect, "plain").GetGameObject().AddComponent<Text>();
    }

    std::vector<std::string> events;  // outlives the world, whose teardown may still record
    World world;
    GameObject* panel = nullptr;
    Text* verdictText = nullptr;
    Text* plainText = nullptr;
};

TEST_F(UiTrace, RecordsShownElementsAtBootAndEveryChangeThroughParents) {
    world.Boot();
    EXPECT_THAT(events, ElementsAre(R"(ui {"element":"ingame.retry","shown":true})"));

    events.clear();
    panel->SetActive(false);  // only the shown one becomes hidden
    panel->SetActive(true);
    // Inactive in itself, the verdict stayed hidden while the panel was toggled, so it appears in
    // the list only once it is switched on here.
    world.GetScene().Find("ingame/panel/verdict")->SetActive(true);
    EXPECT_THAT(events, ElementsAre(R"(ui {"element":"ingame.retry","shown":false})",
                            R"(ui {"element":"ingame.retry","shown":true})",
                            R"(ui {"element":"ingame.verdict","shown":true})"));

    events.clear();
    panel->SetActive(true);  // no change, nothing recorded
    world.GetScene().Destroy(*panel);  // gone, not hidden
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(UiTrace, RecordsEveryTextSetOnANamedLabel) {
    world.Boot();
    events.clear();
    verdictText->SetText("INSANE!!");  // hidden labels still record
    // The same text again still gives a second line: the record follows the calls, not the
    // changes.
    verdictText->SetText("INSANE!!");
    plainText->SetText("unnamed");
    EXPECT_THAT(events, ElementsAre(R"(text {"element":"ingame.verdict","text":"INSANE!!"})",
                            R"(text {"element":"ingame.verdict","text":"INSANE!!"})"));
    // The unnamed label did take its text, so its absence from the events comes from the missing
    // name and not from a lost call.
    EXPECT_EQ(plainText->GetText(), "unnamed");
}

TEST_F(UiTrace, RecordsElementsMadeInALiveScene) {
    world.Boot();
    events.clear();
    GameObject& shown = UiFactory::CreateElement(*panel->GetComponent<RectTransform>(), "ad").GetGameObject();
    // The element is already showing when it gets its name, and the event is expected at once,
    // without a step.
    shown.AddComponent<UiName>("ad.close");
    EXPECT_THAT(events, ElementsAre(R"(ui {"element":"ad.close","shown":true})"));
}

}  // namespace
}  // namespace plunge
