#include "ui/ingame/InGamePrefabs.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiName.h"
#include "ui/ingame/FlipImage.h"
#include "ui/ingame/NamedSprite.h"

namespace plunge {

namespace {

constexpr glm::vec2 kAmazingSize{1080.0f, 540.0f};

// A top-level picture rectangle named for scripts and the trace.
Image& AddPicture(GameObject& root, const char* element) {
    root.AddComponent<RectTransform>();
    Image& image = root.AddComponent<Image>();
    image.SetRaycastTarget(false);
    root.AddComponent<UiName>(element);
    return image;
}

}  // namespace

Prefab InGamePrefabs::FlipImage(Scene& scene) {
    Prefab prefab(scene, "FlipImage");
    Image& image = AddPicture(prefab.Root(), "ingame.flip");
    prefab.Root().AddComponent<plunge::FlipImage>(image);
    return prefab;
}

Prefab InGamePrefabs::AmazingParticle(Scene& scene) {
    Prefab prefab(scene, "AmazingParticle");
    Image& image = AddPicture(prefab.Root(), "ingame.amazing");
    image.SetSprite(NamedSprite("ingame.amazing", kAmazingSize));
    image.SetNativeSize();
    return prefab;
}

}  // namespace plunge
