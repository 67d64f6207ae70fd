/*
 * Builds the demo's objects and interface in code and supplies the script that plays them. Build
 * creates the object tree, attaches the components, connects the bounce count to the trace and
 * leaves the interface to BuildPanel. The script finds interface elements by the UiName strings
 * given there, so the two must change together.
 */
#include "app/DemoScene.h"

#include "app/DemoBouncer.h"
#include "app/DemoFingerReaction.h"
#include "app/DemoPanel.h"
#include "app/DemoSpinner.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"

#include <string>

namespace plunge {

namespace {

// A button at the bottom centre of the reference screen, its label above it, a banner on top.
void BuildPanel(Scene& scene) {
    Canvas& canvas = UiFactory::CreateCanvas(scene, "DemoInterface");
    RectTransform& button = UiFactory::CreateElement(canvas.Rect(), "Spin", {0.5f, 0.0f}, {0.0f, 200.0f}, {400.0f, 160.0f});
    button.GetGameObject().AddComponent<Image>();
    button.GetGameObject().AddComponent<UiName>("demo.button");
    RectTransform& label = UiFactory::CreateElement(canvas.Rect(), "Count", {0.5f, 0.0f}, {0.0f, 400.0f}, {400.0f, 100.0f});
    label.GetGameObject().AddComponent<UiName>("demo.count");
    RectTransform& banner = UiFactory::CreateElement(canvas.Rect(), "Banner", {0.5f, 1.0f}, {0.0f, -150.0f}, {1000.0f, 200.0f});
    banner.GetGameObject().AddComponent<Image>();
    banner.GetGameObject().AddComponent<UiName>("demo.banner");
    // Starts hidden; DemoPanel shows it later, and the script's `when ui demo.banner` waits for
    // that.
    banner.GetGameObject().SetActive(false);
    canvas.GetGameObject().AddComponent<DemoPanel>(button.GetGameObject().AddComponent<Button>(),
                                                   label.GetGameObject().AddComponent<Text>("0"), banner.GetGameObject());
}

}  // namespace

void DemoScene::Build(World& world) {
    Scene& scene = world.GetScene();
    GameObject& root = scene.CreateObject("Demo");
    GameObject& board = scene.CreateObject("Board", &root.GetTransform());
    // A child of the board, so it follows the board's turning; its position is relative to the
    // board.
    GameObject& diver = scene.CreateObject("Diver", &board.GetTransform());
    diver.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});

    // Added before the finger reaction, whose constructor takes a reference to it.
    auto& spinner = board.AddComponent<DemoSpinner>();
    root.AddComponent<DemoFingerReaction>(spinner);
    auto& bouncer = diver.AddComponent<DemoBouncer>();
    Trace& trace = world.GetTrace();
    // Skips the starting 0, so the first line logged is bounce 1.
    Skip(bouncer.bounces, 1)
        .Subscribe([&trace](int count) { trace.Log("demo: bounce " + std::to_string(count)); })
        .AddTo(diver);
    BuildPanel(scene);
}

std::string_view DemoScene::Script() {
    // With the banner up at about 3 s, the tap falls at 3.5, the hold starts at 4 and ends at 5.5,
    // so the finger is lifted before the pause at 6.
    return R"(# The built-in demo: a tap, a hold with a slide, two button taps, a trip to the background.
at 1 down 540 960
after 0.2 up
when ui demo.banner
after 0.5 tap demo.button
after 0.5 down 300 600
after 0.5 move 400 800
after 1 up
at 6 pause
after 2 resume
after 0.5 tap demo.button
end 10
)";
}

}  // namespace plunge
