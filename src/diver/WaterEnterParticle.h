#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <utility>
#include <vector>

namespace plunge {

class Transform;

// A splash of small physical cubes blown apart by an explosion whose radius shrinks as the
// entry gets cleaner; removes itself 5 s after playing. A cube that has sunk well below every
// pool floor, where nobody can see it, is switched off before that.
class WaterEnterParticle : public Component {
public:
    WaterEnterParticle() = default;
    WaterEnterParticle(std::vector<GameObject*> waterCubes, bool fadeable);

    void play(float accuracy);
    void explosion(Transform& target, float f, float r = 1.0f);

    void RemapReferences(const CloneMap& map) override;

protected:
    void Update() override;

private:
    static constexpr float kLifeTime = 5.0f;
    // Below the point of entry: past the floor of the deepest pool (3.5 m), by a margin.
    static constexpr float kSinkDepth = 10.0f;
    static constexpr float kUpwardsModifier = 1.0f;

    std::vector<Handle<GameObject>> _waterCubes;
    std::vector<std::pair<Handle<GameObject>, Tween>> _fades;  // each cube's shrinking
    float _sinkLine = 0.0f;
    bool _playing = false;
    bool _fadeable = false;
    float _randLimit = 0.8f;
};

}  // namespace plunge
