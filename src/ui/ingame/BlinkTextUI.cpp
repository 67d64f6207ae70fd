/*
 * Restarts a label's pulse at each enable, from the colour remembered at the first one.
 */
#include "ui/ingame/BlinkTextUI.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"

namespace plunge {

namespace {

constexpr float kBlinkAlpha = 0.6f;
constexpr float kHalfCycleSeconds = 0.9f;
constexpr int kEndless = -1;

}  // namespace

void BlinkTextUI::OnEnable() {
    // Read once: a later enable can find the label half faded, and that colour would become the
    // new resting colour.
    if (!_initilized) {
        _originColor = _target->Color();
        _initilized = true;
    }
    _target->SetColor(_originColor);
    // Without this, the endless sequence of an earlier enable could go on writing the same colour.
    if (_sequence.IsActive()) _sequence.Kill();
    _sequence = GetWorld()
                    .Tweens()
                    .CreateSequence()
                    .Append(DOFade(*_target, kBlinkAlpha, kHalfCycleSeconds))
                    .Append(DOColor(*_target, _originColor, kHalfCycleSeconds))
                    .SetLoops(kEndless)
                    .SetLink(GetGameObject());
}

void BlinkTextUI::RemapReferences(const CloneMap& map) { _target = map.Map(_target); }

}  // namespace plunge
