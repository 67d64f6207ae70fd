#pragma once

#include "stages/MissionTypes.h"
#include "stages/SceneryKinds.h"

#include <glm/vec3.hpp>
#include <vector>

namespace plunge {

// The stage catalogue as the designer writes it (assets/stages.json). Metres, seconds, degrees;
// Y up, Z forward; every position is in the world, each stage laid out around the origin.

struct MissionData {
    MissionTypes type = MissionTypes::Flip;
    int target = 0;
};

// An axis-aligned box: first-contact volume, solid scenery or the goal water.
struct BoxData {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

// A solid of the stage and what it is to the eye.
struct SceneryData {
    BoxData box;
    SceneryKinds kind = SceneryKinds::Plain;
};

struct GoalData {
    BoxData water;
    glm::vec3 minRoundPos{0.0f};  // ring mark needing the least power
    glm::vec3 maxRoundPos{0.0f};  // ring mark needing the most power
};

struct StageData {
    int key = 0;
    glm::vec3 standPoint{0.0f};
    float standYaw = 0.0f;  // degrees about Y; 0 faces +Z
    glm::vec3 boardParent{0.0f};
    bool challenge = false;
    GoalData goal;
    std::vector<BoxData> firstContact;
    std::vector<SceneryData> scenery;
    // Water outside the goal, each box hanging below the middle of its surface as the goal's does.
    std::vector<BoxData> splash;
    std::vector<MissionData> missions;
};

struct MapData {
    int idx = 0;
    float gravity = -9.81f;
    std::vector<StageData> stages;
};

struct StageCatalogueData {
    std::vector<MapData> maps;

    // The stage with that key in any map; null when the catalogue has none.
    const StageData* Find(int key) const {
        for (const MapData& map : maps) {
            for (const StageData& stage : map.stages) {
                if (stage.key == key) return &stage;
            }
        }
        return nullptr;
    }
};

}  // namespace plunge
