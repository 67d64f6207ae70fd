/*
 * Animates a switch to the given state by starting a move and a colour tween of equal length from
 * one flag.
 */
#include "ui/screens/ToggleButtonUI.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/TransformTweens.h"

namespace plunge {

void ToggleButtonUI::Draw(bool isActive) {
    const Transform& rest = isActive ? *_activeBallPos : *_inActiveBallPos;
    DOMove(*_ball, rest.Position(), kDrawSeconds);
    DOColor(*_ballImage, isActive ? _activeColor : _inActiveColor, kDrawSeconds);
}

}  // namespace plunge
