#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <vector>

namespace plunge {

class Animator;
class Rigidbody;
class TextLabel;
class Transform;

// The springboard. While the finger is held its animator plays the bend, whose progress is the
// jump's power; the release hands the segments back to the simulation so the board springs.
class DivingBoard : public Component {
public:
    // The objects of the board asset.
    struct Parts {
        Animator* animator = nullptr;
        std::vector<Rigidbody*> rigidbodys;
        TextLabel* meter = nullptr;
    };

    static constexpr const char* kStartBendTrigger = "StartBend";
    // Below this bend the release waits until kShortPressRelease seconds after the press.
    static constexpr float kShortBend = 0.2f;
    static constexpr float kShortPressRelease = 0.3f;

    // Under `parent` at local `pos`, level; the label shows the world height in whole metres.
    void Initialize(Transform& parent, glm::vec3 pos);
    void StartBend();
    // The bend animation's normalized time clamped to 0..1.
    float GetBendPercent() const;
    void ReleaseBending();

    void SetParts(const Parts& parts);
    void RemapReferences(const CloneMap& map) override;

private:
    void Release();
    void SetBoardKinematic(bool isActive);

    Handle<Animator> _animator;
    std::vector<Handle<Rigidbody>> _rigidbodys;
    Handle<TextLabel> _meter;
};

}  // namespace plunge
