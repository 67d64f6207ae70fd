#pragma once

namespace plunge {

// What the game asks of the running application.
class Application {
public:
    static constexpr int kDefaultFrameRate = 60;

    // Frames a second the desktop loop aims for; the headless runner always runs 60.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate; }

private:
    int _targetFrameRate = kDefaultFrameRate;
};

}  // namespace plunge
