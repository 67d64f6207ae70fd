#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace plunge {

class Image;

// The guide picture that introduces a mission type: it slides in from the left, stays 3 s and
// slides out to the right, 4.4 s in all, while a blocker keeps touches off the game.
class MissionGuideImage : public Component {
public:
    // What the scene sets. The picture and the blocker show and hide with their own objects.
    struct Elements {
        Image* image = nullptr;
        Image* inputBlock = nullptr;
        Sprite flipSprite;
        Sprite centerSprite;
        Sprite angleSprite;
    };

    // Guide types: 0 flip, 1 centre, 2 angle.
    static constexpr float kSlideSeconds = 0.7f;
    static constexpr float kStaySeconds = 3.0f;
    // The picture's horizontal slide, in its world units.
    static constexpr float kMoveXPos = 1000.0f;

    explicit MissionGuideImage(const Elements& elements)
        : _image(elements.image), _inputBlock(elements.inputBlock), _flipSprite(elements.flipSprite),
          _centerSprite(elements.centerSprite), _angleSprite(elements.angleSprite) {}

    // Shows the picture of `type` (another value keeps the current one) and starts its slide.
    void StartDraw(int type);
    // Puts the picture back at rest, then lifts the blocker and hides the picture.
    void StopDraw();

private:
    Image* _image;
    Image* _inputBlock;
    Sprite _flipSprite;
    Sprite _centerSprite;
    Sprite _angleSprite;
    float _moveXPos = kMoveXPos;
};

}  // namespace plunge
