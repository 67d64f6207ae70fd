/*
 * Answers finger presses and releases by switching the spinner's boost and writing to the trace.
 * Awake subscribes to both events; OnDown notes the time that OnUp subtracts, so the logged hold
 * depends on a press coming first.
 */
#include "app/DemoFingerReaction.h"

#include "app/DemoSpinner.h"
#include "core/SomeUtils.h"
#include "engine/World.h"

#include <cstdio>
#include <string>

namespace plunge {

namespace {
std::string Point(glm::vec2 position) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g,%g", position.x, position.y);
    return buffer;
}
}  // namespace

void DemoFingerReaction::Awake() {
    FingerSource& fingers = GetWorld().Fingers();
    fingers.onFingerDown.Subscribe([this](const Finger& finger) { OnDown(finger); }).AddTo(GetGameObject());
    fingers.onFingerUp.Subscribe([this](const Finger& finger) { OnUp(finger); }).AddTo(GetGameObject());
}

void DemoFingerReaction::OnDown(const Finger& finger) {
    if (finger.startedOverGui) return;  // the panel's button has it
    _downAt = GetWorld().GetTime().UnscaledSeconds();
    _spinner->SetBoosted(true);
    GetWorld().GetTrace().Log("demo: finger down at " + Point(finger.screenPosition));
    // The echo does not wait for the release: after a 0.2 s tap, the release is logged before it.
    SomeUtils::timer(*this, kEchoSeconds, [this] { GetWorld().GetTrace().Log("demo: echo"); });
}

void DemoFingerReaction::OnUp(const Finger& finger) {
    // The same test as in OnDown, so a press that began on the interface is skipped at both ends.
    if (finger.startedOverGui) return;
    _spinner->SetBoosted(false);
    char held[32];
    std::snprintf(held, sizeof held, "%.2f", GetWorld().GetTime().UnscaledSeconds() - _downAt);
    GetWorld().GetTrace().Log("demo: finger up at " + Point(finger.screenPosition) + " after " + held + " s");
}

void DemoFingerReaction::OnApplicationPause(bool paused) {
    GetWorld().GetTrace().Log(paused ? "demo: paused" : "demo: resumed");
}

}  // namespace plunge
