#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace plunge {

class Image;
class Transform;

// A switch whose ball slides between two rest points and takes the colour of its state.
class ToggleButtonUI : public Component {
public:
    // What the scene sets; the ball carries the image whose colour shows the state.
    struct Elements {
        Transform* activeBallPos = nullptr;
        Transform* inActiveBallPos = nullptr;
        Transform* ball = nullptr;
        Image* ballImage = nullptr;
    };

    // Each call starts from wherever the ball and its colour are.
    static constexpr float kDrawSeconds = 0.3f;
    static constexpr glm::vec4 kActiveColor{123.0f / 255.0f, 172.0f / 255.0f, 21.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 kInActiveColor{143.0f / 255.0f, 145.0f / 255.0f, 149.0f / 255.0f, 1.0f};

    explicit ToggleButtonUI(const Elements& elements)
        : _activeBallPos(elements.activeBallPos), _inActiveBallPos(elements.inActiveBallPos), _ball(elements.ball),
          _ballImage(elements.ballImage) {}

    // Slides the ball to the rest point of `isActive` and tints it, both over 0.3 s.
    void Draw(bool isActive);

private:
    Transform* _activeBallPos;
    Transform* _inActiveBallPos;
    Transform* _ball;
    Image* _ballImage;
    glm::vec4 _activeColor = kActiveColor;
    glm::vec4 _inActiveColor = kInActiveColor;
};

}  // namespace plunge
