/*
 * Gathers the contacts of the diver's body parts and turns them into the attempt's outcome. Awake
 * hooks callbacks into each CollisionChecker it finds; solid hits fail an open attempt at once,
 * while goal triggers are ticked off part by part until Success is due. The first-contact trigger
 * separately moves the parts to their next layer and switches the main collider off.
 */
#include "diver/RagDollHandler.h"

#include "core/GameManager.h"
#include "core/SomeUtils.h"
#include "diver/CollisionChecker.h"
#include "diver/CrashReaction.h"
#include "diver/DiverCamera.h"
#include "diver/Player.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "services/ThirdPartyManager.h"

#include <algorithm>

namespace plunge {

void RagDollHandler::Awake() {
    _player = GetGameObject().GetComponentInParent<Player>();
    _collisionCheckers = GetGameObject().GetComponentsInChildren<CollisionChecker>();
    _partMap.clear();
    for (CollisionChecker* checker : _collisionCheckers) {
        checker->CollisionEnter = [this](const Collision& other) { OnCollisionEnter(other); };
        checker->TriggerEnter = [this](Collider& other, CollisionChecker& from) { OnTriggerEnterCallback(other, from); };
        _partMap.emplace_back(checker, false);
    }
}

void RagDollHandler::OnTriggerEnterCallback(Collider& other, CollisionChecker& from) {
    if (_gameManager->GameState() != GameStates::InGame || _player->PlayerState() == PlayerStates::Fail) return;
    const int layer = other.GetGameObject().Layer();
    if (layer == kGoalLayer) {
        for (auto& [part, entered] : _partMap) {
            // Nothing takes the mark back when a part leaves, so the parts need not all be inside
            // at the same moment.
            if (part == &from) entered = true;
        }
        // The latch allows one success timer, however many more goal contacts follow.
        if (!_firstSuccess && AllPartsEntered()) {
            _firstSuccess = true;
            SomeUtils::timer(*this, kSuccessDelay, [this] {
                // An attempt ends once: a crash inside the wait keeps its failure.
                if (_gameManager->SubGameState() != SubGameStates::InGame_Play) return;
                _player->playerStateSubject.OnNext(PlayerStates::Success);
            });
        }
    }
    if (!_firstEnter && layer == kFirstContactLayer) {
        // The first part to touch switches all parts over together, so contacts by the others
        // change nothing more.
        _firstEnter = true;
        _player->SetPlayerColliderDisable(true);
        SetLayer(kPastFirstContactLayer);
    }
}

void RagDollHandler::OnCollisionEnter(const Collision& other) {
    // An attempt ends once, and only an open attempt can crash.
    if (_gameManager->SubGameState() != SubGameStates::InGame_Play) return;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Enabled()) {
        trace.Record("crash", {{"part", other.thisCollider ? other.thisCollider->GetGameObject().name : ""},
                               {"with", other.collider ? other.collider->GetGameObject().name : ""}});
    }
    _mainCam->ShakeCamera();
    _gameManager->subGameStateSubject.OnNext(SubGameStates::InGame_Fail);
    _inGameUI->SmashReaction();
    _thridPartyManager->PlayCrashSound();
}

bool RagDollHandler::AllPartsEntered() const {
    // all_of is true for an empty list, so without this test a body with no checkers would count
    // as fully entered.
    if (_partMap.empty()) return false;
    return std::all_of(_partMap.begin(), _partMap.end(), [](const auto& part) { return part.second; });
}

void RagDollHandler::SetLayer(int layer) {
    // Only objects that carry a checker change layer; others under this object keep theirs.
    for (CollisionChecker* checker : _collisionCheckers) checker->GetGameObject().SetLayer(layer);
}

void RagDollHandler::Inject(Resolver& resolver) {
    resolver.Get(_gameManager);
    resolver.Get(_mainCam);
    resolver.Get(_inGameUI);
    resolver.Get(_thridPartyManager);
}

}  // namespace plunge
