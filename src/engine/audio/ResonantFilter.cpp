/*
 * Tune turns cutoff and q into coefficients, and Process runs one sample through them, carrying
 * two integrator states from call to call. Tune leaves those states alone, so the sound carries on
 * through a sweep.
 */
#include "engine/audio/ResonantFilter.h"

#include <cmath>
#include <numbers>

namespace plunge {

void ResonantFilter::Tune(float frequency, float q, float sampleRate) {
    const float g = std::tan(std::numbers::pi_v<float> * frequency / sampleRate);
    _k = 1.0f / q;
    _a1 = 1.0f / (1.0f + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

ResonantFilter::Output ResonantFilter::Process(float input) {
    const float v3 = input - _ic2;
    const float v1 = _a1 * _ic1 + _a2 * v3;
    const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0f * v1 - _ic1;
    _ic2 = 2.0f * v2 - _ic2;
    return {v2, v1, input - _k * v1 - v2};
}

}  // namespace plunge
