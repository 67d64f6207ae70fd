#pragma once

#include "engine/ui/RectTransform.h"

namespace plunge {

// Makes `rect` cover its parent's whole rectangle.
inline void StretchOverParent(RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace plunge
