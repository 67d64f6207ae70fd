#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace plunge {

class Transform;

// A splash of small physical cubes blown apart by an explosion whose radius shrinks as the
// entry gets cleaner; removes itself 5 s after playing.
class WaterEnterParticle : public Component {
public:
    WaterEnterParticle() = default;
    WaterEnterParticle(std::vector<GameObject*> waterCubes, bool fadeable);

    void play(float accuracy);
    void explosion(Transform& target, float f, float r = 1.0f);

    void RemapReferences(const CloneMap& map) override;

private:
    static constexpr float kLifeTime = 5.0f;
    static constexpr float kUpwardsModifier = 1.0f;

    std::vector<Handle<GameObject>> _waterCubes;
    bool _fadeable = false;
    float _randLimit = 0.8f;
};

}  // namespace plunge
