/*
 * Plays the guide picture's slide as one tween sequence built from relative moves, with the
 * blocker active from the start until the picture is back at rest. The moves have to cancel out,
 * since each run begins from wherever the last one left the picture.
 */
#include "ui/screens/MissionGuideImage.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"

namespace plunge {

namespace {

// A relative move of the picture: it adds to whatever else moves the same transform.
Tween MoveBy(Image& image, float x, float seconds) {
    return DOMove(image.GetTransform(), glm::vec3(x, 0.0f, 0.0f), seconds).SetRelative();
}

}  // namespace

void MissionGuideImage::StartDraw(int type) {
    if (type == 2) _image->SetSprite(_angleSprite);
    if (type == 1) _image->SetSprite(_centerSprite);
    if (type == 0) _image->SetSprite(_flipSprite);
    _inputBlock->GetGameObject().SetActive(true);
    // From rest at x = 0 the picture jumps to -1000 while hidden, slides to 0, holds there through
    // a zero-length move, and slides to 1000. StopDraw then takes off the last 1000.
    GetWorld()
        .Tweens()
        .CreateSequence()
        .Append(MoveBy(*_image, -_moveXPos, 0.0f))
        .AppendCallback([this] { _image->GetGameObject().SetActive(true); })
        .Append(MoveBy(*_image, _moveXPos, kSlideSeconds).SetEase(Ease::OutQuad))
        .Append(MoveBy(*_image, 0.0f, kStaySeconds))
        .Append(MoveBy(*_image, _moveXPos, kSlideSeconds).SetEase(Ease::OutQuad))
        .AppendCallback([this] { StopDraw(); })
        .SetLink(_image->GetGameObject());
}

void MissionGuideImage::StopDraw() {
    MoveBy(*_image, -_moveXPos, 0.0f).OnComplete([this] {
        _inputBlock->GetGameObject().SetActive(false);
        _image->GetGameObject().SetActive(false);
    });
}

}  // namespace plunge
