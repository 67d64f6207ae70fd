#include "engine/time/Time.h"

#include <stdexcept>

namespace plunge {

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) throw std::invalid_argument("time scale must be 0 or more");
    if (scale == _timeScale) return;
    _timeScale = scale;
    if (onTimeScaleChanged) onTimeScaleChanged(scale);
}

}  // namespace plunge
