#pragma once

#include "stages/StageData.h"

namespace plunge {

class GameObject;
class StageManager;
class WaterEnterParticle;

// Builds the maps and stages of a loaded catalogue under the StageManager's object, as the
// scene holds them: each map a Map, each stage a Stage with its stand point, board parent, goal
// water (layer 12) with its ring marks, first-contact volumes (layer 14) and solid scenery.
// Call before the scene boots; StageManager collects and hides them at set-up.
class StageCatalogueBuilder {
public:
    static constexpr int kGoalLayer = 12;
    static constexpr int kFirstContactLayer = 14;

    // `splash`: the splash template every goal water copies at an entry.
    static void Build(StageManager& stageManager, const StageCatalogueData& data, WaterEnterParticle& splash);

private:
    static void BuildStage(GameObject& mapObject, const StageData& data, WaterEnterParticle& splash);
};

}  // namespace plunge
