#pragma once

#include "engine/animation/AnimatorController.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace plunge {

// The file form of a controller. Field names follow AnimatorControllerDesc; enums are written
// as "int" / "trigger" and "If" / "Equals" / "NotEquals" / "Greater" / "Less"; vectors are
// [x, y, z] arrays and rotation keys are Euler angles in degrees:
//   {"parameters": [{"name": "StartBend", "type": "trigger"}],
//    "layers": [{"name": "Base", "defaultState": "Rest",
//      "states": [{"name": "Rest", "length": 1},
//                 {"name": "Bend", "length": 1.5, "loop": false, "tracks": [{"path": "Tip",
//                   "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [20, 0, 0]}]}]}],
//      "transitions": [{"from": "Rest", "to": "Bend",
//                       "conditions": [{"parameter": "StartBend", "mode": "If"}]}]}]}
// Throws AnimatorControllerError naming the field path (`layers[0].states[1].length: ...`);
// unknown fields are errors too, so a misspelt one does not pass unnoticed.
AnimatorControllerDesc AnimatorControllerDescFromJson(const nlohmann::json& json);

// Reads and compiles in one go; the same errors.
std::shared_ptr<const AnimatorController> AnimatorControllerFromJson(const nlohmann::json& json);

}  // namespace plunge
