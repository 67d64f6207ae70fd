#pragma once

namespace plunge {

class Random;

// Runs every tween in scaled game time (placeholder until the tween engine lands).
class TweenEngine {
public:
    explicit TweenEngine(Random& random) : _random(&random) {}
    void Step(float deltaTime) { (void)deltaTime; }
    void KillAll() {}

private:
    Random* _random;
};

}  // namespace plunge
