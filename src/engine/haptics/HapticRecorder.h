#pragma once

#include "engine/haptics/Haptics.h"

#include <vector>

namespace plunge {

// The test twin: remembers every request and the generator calls, in order.
class HapticRecorder : public Haptics {
public:
    using Haptics::Haptics;

    const std::vector<HapticKind>& Requests() const { return _requests; }
    int Prepares() const { return _prepares; }
    int Releases() const { return _releases; }
    // True between a Prepare and the next Release.
    bool Prepared() const { return _prepared; }

protected:
    void Play(HapticKind kind) override { _requests.push_back(kind); }
    void OnPrepare() override {
        ++_prepares;
        _prepared = true;
    }
    void OnRelease() override {
        ++_releases;
        _prepared = false;
    }

private:
    std::vector<HapticKind> _requests;
    int _prepares = 0;
    int _releases = 0;
    bool _prepared = false;
};

}  // namespace plunge
