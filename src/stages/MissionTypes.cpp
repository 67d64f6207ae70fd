#include "stages/MissionTypes.h"

// The names as the trace and the data files spell them.
namespace plunge {

const char* ToString(MissionTypes type) {
    switch (type) {
        case MissionTypes::Flip: return "Flip";
        case MissionTypes::Accuracy: return "Accuracy";
        case MissionTypes::Center: return "Center";
    }
    return "?";
}

std::optional<MissionTypes> MissionTypeFromName(std::string_view name) {
    for (MissionTypes type : {MissionTypes::Flip, MissionTypes::Accuracy, MissionTypes::Center}) {
        if (name == ToString(type)) return type;
    }
    return std::nullopt;
}

}  // namespace plunge
