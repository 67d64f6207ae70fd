/*
 * Turns an image's fill settings into the wedge to draw, and sizes its rectangle to the sprite.
 * The wedge is computed on each call from the current settings, so setters have nothing to
 * refresh.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace plunge {

namespace {

constexpr float kFullTurnDegrees = 360.0f;
constexpr float kHalfTurnDegrees = 180.0f;

float OriginDegrees(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom: return -90.0f;
        case FillOrigin::Right: return 0.0f;
        case FillOrigin::Top: return 90.0f;
        case FillOrigin::Left: return 180.0f;
    }
    return 0.0f;
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rect = Rect();
    if (_sprite.Empty() || rect == nullptr) return;
    // The size delta that gives the native size whatever the anchors stretch.
    rect->SetSizeDelta(rect->SizeDelta() + _sprite.size - rect->Size());
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

FillArc Image::Arc() const {
    const float start = OriginDegrees(_fillOrigin);
    if (_type == ImageType::Simple) return FillArc{start, kFullTurnDegrees};
    const float turn = _fillMethod == FillMethod::Radial180 ? kHalfTurnDegrees : kFullTurnDegrees;
    const float sweep = turn * _fillAmount;
    // Radial180 from Left, clockwise, at amount 0.5 starts at 180 and sweeps -90, ending at the
    // top. Amount 0 gives an empty sweep.
    return FillArc{start, _fillClockwise ? -sweep : sweep};
}

}  // namespace plunge
