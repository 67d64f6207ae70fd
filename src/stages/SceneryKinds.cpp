/*
 * Converts scenery kinds to names and back, the lookup comparing against ToString so that both
 * directions share one spelling.
 */
#include "stages/SceneryKinds.h"

// The names as the data files spell them.
namespace plunge {

const char* ToString(SceneryKinds kind) {
    switch (kind) {
        case SceneryKinds::Plain: return "Plain";
        case SceneryKinds::Rock: return "Rock";
        case SceneryKinds::Mast: return "Mast";
        case SceneryKinds::Ship: return "Ship";
    }
    return "?";
}

std::optional<SceneryKinds> SceneryKindFromName(std::string_view name) {
    // Plain is not in the list, so the name "Plain" gives nullopt.
    for (SceneryKinds kind : {SceneryKinds::Rock, SceneryKinds::Mast, SceneryKinds::Ship}) {
        if (name == ToString(kind)) return kind;
    }
    return std::nullopt;
}

}  // namespace plunge
