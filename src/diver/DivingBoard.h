#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <vector>

namespace plunge {

class Animator;
class LaunchVolume;
class Rigidbody;
class TextLabel;
class Transform;

// The springboard. While the finger is held its animator plays the bend, whose progress is the
// jump's power; the release hands the segments back to the simulation so the board springs, and
// once the spring has settled the segments sleep until the next bend (or a hit) wakes them.
class DivingBoard : public Component {
public:
    // The objects of the board asset.
    struct Parts {
        Animator* animator = nullptr;
        std::vector<Rigidbody*> rigidbodys;
        TextLabel* meter = nullptr;
        LaunchVolume* launchVolume = nullptr;
    };

    static constexpr const char* kStartBendTrigger = "StartBend";
    // Below this bend the release waits until kShortPressRelease seconds after the press.
    static constexpr float kShortBend = 0.2f;
    static constexpr float kShortPressRelease = 0.3f;
    // Settled: every segment slower than these for kRestSteps fixed steps in a row.
    static constexpr float kRestSpeed = 0.05f;  // m/s
    static constexpr float kRestSpin = 0.05f;   // rad/s
    static constexpr int kRestSteps = 5;
    // Fixed steps after the release before the ring may die down, once nobody is left to throw.
    static constexpr int kThrowSteps = 15;
    static constexpr float kRingDownDamper = 400.0f;

    // Under `parent` at local `pos`, level; the label shows the world height in whole metres.
    void Initialize(Transform& parent, glm::vec3 pos);
    void StartBend();
    // The bend animation's normalized time clamped to 0..1.
    float GetBendPercent() const;
    void ReleaseBending();

    void SetParts(const Parts& parts);
    void RemapReferences(const CloneMap& map) override;
    // From the release until the board sleeps.
    bool Springing() const { return _springing; }

protected:
    void FixedUpdate() override;

private:
    void Release();
    void SetBoardKinematic(bool isActive);
    // Sets every segment's spring damper; returns the one they had.
    float SetDamper(float damper);

    Handle<Animator> _animator;
    std::vector<Handle<Rigidbody>> _rigidbodys;
    Handle<TextLabel> _meter;
    Handle<LaunchVolume> _launchVolume;
    bool _springing = false;
    int _stillSteps = 0;
    int _springSteps = 0;
    bool _rungDown = false;     // the ring-down damper holds, in place of _swingDamper
    float _swingDamper = 0.0f;  // the segments' own
};

}  // namespace plunge
