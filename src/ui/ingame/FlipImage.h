#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace plunge {

class Image;

// The flip-count picture: rises, fades and destroys its own object, 1.1 s in all.
class FlipImage : public Component {
public:
    explicit FlipImage(Image& image) : _image(&image) {}

    // Once, right after the picture was placed on its anchor.
    void EffectImage(Sprite sprite);

    void RemapReferences(const CloneMap& map) override;

private:
    Image* _image;
};

}  // namespace plunge
