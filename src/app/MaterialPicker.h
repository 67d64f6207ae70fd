#pragma once

#include "app/LookTable.h"
#include "engine/scene/Handle.h"

namespace plunge {

class BoxCollider;
class Collider;
class GameObject;
class Stage;
class StageManager;

// What a collider is to the eye: which paint of the map's look it gets, or none.
enum class MaterialRole { Hidden, Scenery, Platform, Board, Skin, Swimsuit, Splash };

// Decides what each solid of the scene is: the tower the diver stands on against the rest of
// the stage's scenery, the board's segments, the diver's visible parts (not the body's own hull,
// which is physics only) and the splash cubes. Triggers are never drawn.
class MaterialPicker {
public:
    explicit MaterialPicker(const StageManager& stages) : _stages(&stages) {}

    // Once a frame before Pick: finds the platform again when the stage on show changed.
    void Refresh();
    MaterialRole Pick(const Collider& collider) const;
    static Material Paint(MaterialRole role, const MapLook& look);

private:
    // The platform is the scenery box with the highest top at or below the stand point (a
    // little above counts: the board sits on it) within this reach of it, in metres.
    static constexpr float kPlatformReach = 4.0f;
    static constexpr float kPlatformAbove = 0.5f;
    static constexpr float kSplashShine = 0.6f;

    void FindPlatform(const GameObject& object, const Stage& stage, float& bestTop);

    const StageManager* _stages;
    Handle<Stage> _stage;
    Handle<const BoxCollider> _platform;
};

}  // namespace plunge
