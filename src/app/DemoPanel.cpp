/*
 * Counts button presses on a label through a listener added in Awake, while Start sets the timer
 * that later switches the banner on.
 */
#include "app/DemoPanel.h"

#include "core/SomeUtils.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace plunge {

void DemoPanel::Awake() {
    _button->AddListener([this] {
        ++_presses;
        _label->SetText(std::to_string(_presses));
        GetWorld().GetTrace().Log("demo: button pressed");
    });
}

void DemoPanel::Start() {
    SomeUtils::timer(*this, kBannerSeconds, [this] { _banner->SetActive(true); });
}

}  // namespace plunge
