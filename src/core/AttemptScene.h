#pragma once

#include "core/PlayerStates.h"
#include "engine/scene/Handle.h"

namespace plunge {

class Player;
class Stage;

// What the flow controller does to the scene above core: the stage catalogue and its active
// stage, the diver, the camera and the two screens it reads. Implemented where the game is
// composed. Each operation is the one direct call it stands for, made at the same moment, so
// every stream keeps its order of delivery. Core only names Player and Stage, never uses them.
class AttemptScene {
public:
    virtual ~AttemptScene() = default;

    // Shows the stage keyed `key` with a new board.
    virtual void PrepareStage(int key) = 0;
    virtual int StageCount() const = 0;
    // The stage prepared last; none before the first lobby entry.
    virtual Stage* ActiveStage() const = 0;
    // The active stage's board bends (crouch) and springs back (launch).
    virtual void StartBend() = 0;
    virtual void ReleaseBending() = 0;
    // Counts a flip on the active stage.
    virtual void OnFlip() = 0;

    // A new diver from its asset.
    virtual Handle<Player> MakePlayer() = 0;
    // Places `player` on the active stage's stand point; it is then Idle.
    virtual void InitializePlayer(Player& player) = 0;
    virtual void DestroyPlayer(Player& player) = 0;
    virtual PlayerStates PlayerState(const Player& player) const = 0;
    // Pushes `state` on `player`'s player-state stream.
    virtual void PushPlayerState(Player& player, PlayerStates state) = 0;

    // The camera follows `player`'s body from now on.
    virtual void FollowPlayer(Player& player) = 0;
    // The camera's follower stays where it is.
    virtual void StopFollow() = 0;

    // The lobby accepts a start.
    virtual bool PreparedStart() const = 0;
    // The power gauge stops, at the launch.
    virtual void StopDrawGauge() = 0;
};

}  // namespace plunge
