/*
 * Forwards the flow controller's requests to the stage, diver, camera, screens and service hub, so
 * core code needs only the two interfaces this class implements. The constructor fills a set of
 * borrowed pointers, and each call then goes straight through one of them. Stage operations look
 * up the active stage at call time, so they follow a stage change with no update here. They need a
 * stage to be active, as do the calls that place the diver.
 */
#include "app/GameFlowLinks.h"

#include "camera/MainCam.h"
#include "core/ResourceManager.h"
#include "diver/DivingBoard.h"
#include "diver/Player.h"
#include "services/ThirdPartyManager.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "ui/ingame/InGameUI.h"
#include "ui/screens/LobbyUI.h"

namespace plunge {

GameFlowLinks::GameFlowLinks(Resolver& resolver) {
    // The container makes a single instance at its first resolve: this order keeps the one in
    // which GameManager's construction makes them.
    resolver.Get(_links.stageManager);
    // Moving a line here changes when a collaborator is first made, and with it the order of
    // whatever its construction does.
    resolver.Get(_links.resourceManager);
    resolver.Get(_links.mainCam);
    resolver.Get(_links.thirdPartyManager);
    resolver.Get(_links.lobbyUI);
    resolver.Get(_links.inGameUI);
}

void GameFlowLinks::PrepareStage(int key) { _links.stageManager->PrepareStage(key); }
int GameFlowLinks::StageCount() const { return _links.stageManager->StageCount(); }
// May be null, as the frame source's own check allows for; the calls below that go through it
// expect a stage that PrepareStage has already set up.
Stage* GameFlowLinks::ActiveStage() const { return _links.stageManager->ActiveStage(); }
void GameFlowLinks::StartBend() { ActiveStage()->divingBoard->StartBend(); }
void GameFlowLinks::ReleaseBending() { ActiveStage()->divingBoard->ReleaseBending(); }
void GameFlowLinks::OnFlip() { ActiveStage()->OnFlip(); }

// Returns a handle to the diver that the resource manager hands out, so the caller holds no owning
// pointer.
Handle<Player> GameFlowLinks::MakePlayer() { return HandleOf(&_links.resourceManager->Player()); }
// The start position comes from the stage active now, so prepare the stage before initialising the
// diver.
void GameFlowLinks::InitializePlayer(Player& player) { player.Initialize(*ActiveStage()->standPoint); }
void GameFlowLinks::DestroyPlayer(Player& player) { player.DestroyPlayer(); }
PlayerStates GameFlowLinks::PlayerState(const Player& player) const { return player.PlayerState(); }
// Publishes the state on the player's subject, so its subscribers react; PlayerState above only
// reads.
void GameFlowLinks::PushPlayerState(Player& player, PlayerStates state) { player.playerStateSubject.OnNext(state); }

// The camera gets the display transform rather than the player object itself.
void GameFlowLinks::FollowPlayer(Player& player) { _links.mainCam->SetTarget(player.DisplayTrasform()); }
void GameFlowLinks::StopFollow() { _links.mainCam->StopFollow(); }
bool GameFlowLinks::PreparedStart() const { return _links.lobbyUI->PreparedStart(); }
void GameFlowLinks::StopDrawGauge() { _links.inGameUI->StopDrawGauge(); }

void GameFlowLinks::PlayCrouchSound() { _links.thirdPartyManager->PlayCrouchSound(); }
void GameFlowLinks::PlayJumpSound() { _links.thirdPartyManager->PlayJumpSound(); }
void GameFlowLinks::PlayFlipSound() { _links.thirdPartyManager->PlayFlipSound(); }
void GameFlowLinks::TriggerSelection() { _links.thirdPartyManager->TriggerSelection(); }
void GameFlowLinks::TriggerSuccess() { _links.thirdPartyManager->TriggerSuccess(); }
void GameFlowLinks::TriggerLightImpact() { _links.thirdPartyManager->TriggerLightImpact(); }
void GameFlowLinks::TriggerHeavyImpact() { _links.thirdPartyManager->TriggerHeavyImpact(); }
void GameFlowLinks::FBGameTryLog(int stage) { _links.thirdPartyManager->FBGameTryLog(stage); }
void GameFlowLinks::FBClearStageLog(int stage) { _links.thirdPartyManager->FBClearStageLog(stage); }
void GameFlowLinks::ShowRateUs() { _links.thirdPartyManager->ShowRateUs(); }

}  // namespace plunge
