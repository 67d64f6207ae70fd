#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plunge {

// A mono sound held in memory: float samples in -1..1 at a fixed rate.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples) : _name(std::move(name)), _samples(std::move(samples)) {}

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    int SampleCount() const { return static_cast<int>(_samples.size()); }
    double DurationSeconds() const { return static_cast<double>(_samples.size()) / kSampleRate; }

private:
    std::string _name;
    std::vector<float> _samples;
};

}  // namespace plunge
