#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace plunge {

class Stage;

// One group of stages and the gravity they are played under.
class Map : public Component {
public:
    Map() = default;
    Map(int index, float mapGravity) : idx(index), gravity(mapGravity) {}

    int idx = 0;
    float gravity = -9.81f;  // m/s², vertical; negative pulls down

    int StageCount() const { return static_cast<int>(_stages.size()); }

protected:
    // Collects the active stages below, once when the object is created.
    void Awake() override;

private:
    std::vector<Stage*> _stages;
};

}  // namespace plunge
