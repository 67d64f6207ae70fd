#pragma once

#include "core/AttemptScene.h"
#include "core/GameFeedback.h"
#include "engine/scene/Resolver.h"

namespace plunge {

class InGameUI;
class LobbyUI;
class MainCam;
class ResourceManager;
class StageManager;
class ThirdPartyManager;

// The flow controller's links to the scene and the hub above core: each operation is the one
// call GameManager used to make itself, so the order of every stream stays as it was. Made
// once by the container; a missing collaborator is only touched by the calls that need it.
class GameFlowLinks final : public AttemptScene, public GameFeedback {
public:
    // The collaborators, all owned by the scene or the container.
    struct Collaborators {
        StageManager* stageManager = nullptr;
        ResourceManager* resourceManager = nullptr;
        MainCam* mainCam = nullptr;
        ThirdPartyManager* thirdPartyManager = nullptr;
        LobbyUI* lobbyUI = nullptr;
        InGameUI* inGameUI = nullptr;
    };

    explicit GameFlowLinks(Resolver& resolver);
    explicit GameFlowLinks(const Collaborators& collaborators) : _links(collaborators) {}
    GameFlowLinks(const GameFlowLinks&) = delete;
    GameFlowLinks& operator=(const GameFlowLinks&) = delete;

    void PrepareStage(int key) override;
    int StageCount() const override;
    Stage* ActiveStage() const override;
    void StartBend() override;
    void ReleaseBending() override;
    void OnFlip() override;
    Handle<Player> MakePlayer() override;
    void InitializePlayer(Player& player) override;
    void DestroyPlayer(Player& player) override;
    PlayerStates PlayerState(const Player& player) const override;
    void PushPlayerState(Player& player, PlayerStates state) override;
    void FollowPlayer(Player& player) override;
    void StopFollow() override;
    bool PreparedStart() const override;
    void StopDrawGauge() override;

    void PlayCrouchSound() override;
    void PlayJumpSound() override;
    void PlayFlipSound() override;
    void TriggerSelection() override;
    void TriggerSuccess() override;
    void TriggerLightImpact() override;
    void TriggerHeavyImpact() override;
    void FBGameTryLog(int stage) override;
    void FBClearStageLog(int stage) override;
    void ShowRateUs() override;

private:
    Collaborators _links;
};

}  // namespace plunge
