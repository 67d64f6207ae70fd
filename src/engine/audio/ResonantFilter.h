#pragma once

namespace plunge {

// A state-variable filter (trapezoidal form): stable for any cutoff below half the sample rate,
// so a synthesiser can sweep it sample by sample.
class ResonantFilter {
public:
    struct Output {
        float low = 0.0f;
        float band = 0.0f;
        float high = 0.0f;
    };

    // `frequency` in Hz at `sampleRate`; `q` above 0.5 rings, below it damps.
    void Tune(float frequency, float q, float sampleRate);
    Output Process(float input);

private:
    float _a1 = 0.0f;
    float _a2 = 0.0f;
    float _a3 = 0.0f;
    float _k = 1.0f;
    float _ic1 = 0.0f;
    float _ic2 = 0.0f;
};

}  // namespace plunge
