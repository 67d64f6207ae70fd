/*
 * Each call steps the 32-bit xorshift state and scales the result to one sample.
 */
#include "engine/audio/NoiseSource.h"

namespace plunge {

float NoiseSource::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    constexpr float kScale = 2.0f / 4294967295.0f;
    return static_cast<float>(_state) * kScale - 1.0f;
}

}  // namespace plunge
