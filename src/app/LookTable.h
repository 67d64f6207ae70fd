#pragma once

#include "engine/render/DrawFrame.h"

#include <glm/glm.hpp>
#include <vector>

namespace plunge {

// A surface's paint: its colour, how glossy it is (0 matte .. 1 glossy) and the pattern over it.
struct Material {
    glm::vec3 color{1.0f};
    float shine = 0.2f;
    MeshPattern pattern = MeshPattern::Plain;
};

// How one map looks: its light and air, and the paint of what the scene holds.
struct MapLook {
    int idx = 0;
    DrawEnvironment environment;
    Material scenery;   // cliffs, rocks and whatever else the stage stands up
    Material ground;    // the wide floor everything stands on
    Material pool;      // the walls around the goal's water
    Material platform;  // the tower the board stands on
    // Solids a stage names; a look without its own paint for one gives it the scenery's.
    Material rock;
    Material mast;
    Material ship;
    Material board;
    Material skin;
    Material hair;
    Material swimsuit;
    glm::vec3 water{0.1f, 0.55f, 0.85f};
    glm::vec3 waterDeep{0.02f, 0.25f, 0.5f};
    glm::vec3 foam{1.0f};
    glm::vec3 ring{1.0f, 0.35f, 0.25f};
};

// The looks of every map, by map idx (assets/looks.json, read by LookTableFile).
class LookTable {
public:
    LookTable() = default;
    explicit LookTable(std::vector<MapLook> looks) : _looks(std::move(looks)) {}

    // The look of map `idx`; the first map's for an idx the table lacks (a checked file has them all).
    const MapLook& ForMap(int idx) const;
    bool Has(int idx) const;
    const std::vector<MapLook>& Looks() const { return _looks; }

private:
    static const MapLook kPlain;
    std::vector<MapLook> _looks;
};

}  // namespace plunge
