#pragma once

#include "app/LookTable.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace plunge {

class BoxCollider;
class Collider;
class GameObject;
class Stage;
class StageManager;

// What a collider is to the eye: which paint of the map's look it gets, or none.
enum class MaterialRole { Hidden, Scenery, Ground, Pool, Platform, Rock, Mast, Ship, Board, Skin, Head, Swimsuit, Splash };

// Decides what each solid of the scene is: a solid the stage names (rock, mast, ship), else the
// tower the diver stands on, the wide ground, the walls around the goal's water and the rest of
// the stage's scenery, the board's segments, the diver's visible parts (not the body's own hull,
// which is physics only) and the splash cubes. Triggers are never drawn.
class MaterialPicker {
public:
    explicit MaterialPicker(const StageManager& stages) : _stages(&stages) {}

    // Once a frame before Pick: sorts the stage's scenery again when the stage on show changed.
    void Refresh();
    MaterialRole Pick(const Collider& collider) const;
    static Material Paint(MaterialRole role, const MapLook& look);

private:
    // The platform is the scenery box with the highest top at or below the stand point (a
    // little above counts: the board sits on it) within this reach of it, in metres.
    static constexpr float kPlatformReach = 4.0f;
    static constexpr float kPlatformAbove = 0.5f;
    static constexpr float kSplashShine = 0.6f;
    // Ground spans at least this much both ways, in metres; a pool wall stands within this
    // reach of the goal's water.
    static constexpr float kGroundSpan = 20.0f;
    static constexpr float kPoolReach = 0.6f;

    void SortScenery(const GameObject& object, const Stage& stage, float& bestTop);
    bool IsPoolWall(const Collider& collider) const;

    const StageManager* _stages;
    Handle<Stage> _stage;
    Handle<const BoxCollider> _platform;
    Handle<const BoxCollider> _ground;
    // Kept between stages so a change of stage reuses the room.
    std::vector<Handle<const BoxCollider>> _poolWalls;
};

}  // namespace plunge
