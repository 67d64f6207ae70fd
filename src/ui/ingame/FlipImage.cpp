/*
 * Plays the flip picture once as chained tweens, the last of which destroys the object.
 */
#include "ui/ingame/FlipImage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/TransformTweens.h"

namespace plunge {

namespace {

constexpr glm::vec3 kRise{0.0f, 100.0f, 0.0f};
constexpr float kRiseSeconds = 0.8f;
constexpr float kFadeSeconds = 0.3f;

}  // namespace

void FlipImage::EffectImage(Sprite sprite) {
    _image->SetSprite(std::move(sprite));
    // Takes the size from the sprite, so it must follow SetSprite.
    _image->SetNativeSize();
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    // The move is relative, so the picture must already be on its anchor when this is called.
    DOMove(GetTransform(), kRise, kRiseSeconds).SetRelative().OnComplete([this] {
        DOFade(*_image, 0.0f, kFadeSeconds).OnComplete([this] { GetScene().Destroy(GetGameObject()); });
    });
}

void FlipImage::RemapReferences(const CloneMap& map) { _image = map.Map(_image); }

}  // namespace plunge
