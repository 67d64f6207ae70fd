#include "core/SubGameStates.h"

// The names as the trace and the data files spell them.
namespace plunge {

const char* ToString(SubGameStates state) {
    switch (state) {
        case SubGameStates::None: return "None";
        case SubGameStates::Loading: return "Loading";
        case SubGameStates::InGame_Play: return "InGame_Play";
        case SubGameStates::InGame_Success: return "InGame_Success";
        case SubGameStates::InGame_Fail: return "InGame_Fail";
        case SubGameStates::InGame_Retry: return "InGame_Retry";
    }
    return "?";
}

}  // namespace plunge
