/*
 * Converts enum values to their fixed spellings and, for mission types, a spelling back to the
 * value. The names are string literals, so the returned pointers stay valid for the whole run and
 * need no freeing.
 */
#include "core/GameStates.h"
#include "core/SubGameStates.h"
#include "diver/PlayerStates.h"
#include "input/FingerStates.h"
#include "stages/MissionTypes.h"

// The enum names as the trace and the data files spell them.
namespace plunge {

const char* ToString(GameStates state) {
    // Without a default case, compilers can warn about an enumerator that has no name here. The
    // "?" after the switch is reached by a number cast to the enum that matches no enumerator.
    switch (state) {
        case GameStates::GameLoading: return "GameLoading";
        case GameStates::Lobby: return "Lobby";
        case GameStates::InGame: return "InGame";
    }
    return "?";
}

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

const char* ToString(PlayerStates state) {
    switch (state) {
        case PlayerStates::Idle: return "Idle";
        case PlayerStates::Crouch: return "Crouch";
        case PlayerStates::Jump: return "Jump";
        case PlayerStates::Dive: return "Dive";
        case PlayerStates::Roll: return "Roll";
        case PlayerStates::Fail: return "Fail";
        case PlayerStates::Success: return "Success";
    }
    return "?";
}

const char* ToString(FingerStates state) {
    switch (state) {
        case FingerStates::None: return "None";
        case FingerStates::FingerDown: return "FingerDown";
        case FingerStates::FingerUp: return "FingerUp";
    }
    return "?";
}

const char* ToString(MissionTypes type) {
    switch (type) {
        case MissionTypes::Flip: return "Flip";
        case MissionTypes::Accuracy: return "Accuracy";
        case MissionTypes::Center: return "Center";
    }
    return "?";
}

std::optional<MissionTypes> MissionTypeFromName(std::string_view name) {
    // Compares against ToString, so both directions share one spelling. A new mission type must be
    // added to this list too, or its name would not be recognised.
    for (MissionTypes type : {MissionTypes::Flip, MissionTypes::Accuracy, MissionTypes::Center}) {
        if (name == ToString(type)) return type;
    }
    // The match is exact and case-sensitive: "Flip" is found, "flip" and an empty name are not.
    return std::nullopt;
}

}  // namespace plunge
