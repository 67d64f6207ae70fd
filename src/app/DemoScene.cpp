#include "app/DemoScene.h"

#include "app/DemoBouncer.h"
#include "app/DemoFingerReaction.h"
#include "app/DemoSpinner.h"
#include "engine/World.h"

#include <string>

namespace plunge {

void DemoScene::Build(World& world) {
    Scene& scene = world.GetScene();
    GameObject& root = scene.CreateObject("Demo");
    GameObject& board = scene.CreateObject("Board", &root.GetTransform());
    GameObject& diver = scene.CreateObject("Diver", &board.GetTransform());
    diver.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});

    auto& spinner = board.AddComponent<DemoSpinner>();
    root.AddComponent<DemoFingerReaction>(spinner);
    auto& bouncer = diver.AddComponent<DemoBouncer>();
    Trace& trace = world.GetTrace();
    Skip(bouncer.bounces, 1)
        .Subscribe([&trace](int count) { trace.Log("demo: bounce " + std::to_string(count)); })
        .AddTo(diver);
}

std::string_view DemoScene::Script() {
    return R"(# The built-in demo: a tap, a hold with a slide, a trip to the background.
at 1 down 540 960
after 0.2 up
when log demo: bounce 2
after 0.5 down 300 600
after 0.5 move 400 800
after 1 up
at 5 pause
after 2 resume
end 10
)";
}

}  // namespace plunge
