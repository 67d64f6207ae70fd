/*
 * Caches the stages found below the map's object, for StageCount.
 */
#include "stages/Map.h"

#include "engine/scene/GameObject.h"
#include "stages/Stage.h"

namespace plunge {

void Map::Awake() { _stages = GetGameObject().GetComponentsInChildren<Stage>(); }

}  // namespace plunge
