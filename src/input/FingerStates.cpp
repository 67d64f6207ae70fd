#include "input/FingerStates.h"

// The names as the trace and the data files spell them.
namespace plunge {

const char* ToString(FingerStates state) {
    switch (state) {
        case FingerStates::None: return "None";
        case FingerStates::FingerDown: return "FingerDown";
        case FingerStates::FingerUp: return "FingerUp";
    }
    return "?";
}

}  // namespace plunge
