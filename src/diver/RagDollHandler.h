#pragma once

#include "engine/scene/Component.h"

#include <utility>
#include <vector>

namespace plunge {

class CollisionChecker;
class CrashReaction;
class DiverCamera;
class GameManager;
class Player;
class ThirdPartyManager;
struct Collision;
class Collider;

// Gathers the body parts' reports: success once every part has entered a goal volume, a crash
// on any solid contact while the attempt is open, and the parts' layer changes.
class RagDollHandler : public Component {
public:
    static constexpr int kGoalLayer = 12;
    static constexpr int kFirstContactLayer = 14;
    static constexpr int kPastFirstContactLayer = 10;
    static constexpr float kSuccessDelay = 0.05f;

    void OnTriggerEnterCallback(Collider& other, CollisionChecker& from);
    // Every part's object goes to `layer` (not their children).
    void SetLayer(int layer);

    const std::vector<CollisionChecker*>& Checkers() const { return _collisionCheckers; }

    void Inject(Resolver& resolver) override;

protected:
    void Awake() override;

private:
    void OnCollisionEnter(const Collision& other);
    bool AllPartsEntered() const;

    GameManager* _gameManager = nullptr;
    DiverCamera* _mainCam = nullptr;
    CrashReaction* _inGameUI = nullptr;
    ThirdPartyManager* _thridPartyManager = nullptr;
    Player* _player = nullptr;
    std::vector<CollisionChecker*> _collisionCheckers;
    // Per part: entered a goal volume. The checker's address is its identity.
    std::vector<std::pair<const CollisionChecker*, bool>> _partMap;
    bool _firstEnter = false;
    bool _firstSuccess = false;
};

}  // namespace plunge
