/*
 * Scores a water entry and answers it with a splash and a sound. The two edge marks give the
 * ring's centre and radius; OnEnable measures the radius, fills the splash pool and reopens the
 * one-shot latch. OnTriggerEnter takes accuracy from the body's pitch and the centre score from
 * its horizontal distance, stores both in the active stage and passes the accuracy on to the
 * effects. A pose other than Dive zeroes the accuracy but leaves the centre score as measured.
 */
#include "diver/GoalWaterSurface.h"

#include "core/GameManager.h"
#include "diver/DiveStage.h"
#include "diver/DiveStages.h"
#include "diver/Player.h"
#include "diver/PlayerDisplay.h"
#include "diver/Scores.h"
#include "diver/WaterEnterParticle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "services/ThirdPartyManager.h"

namespace plunge {

namespace {
constexpr float kTopScore = 10.0f;
// The surface splashes once per enabling, once per attempt.
constexpr std::size_t kSplashes = 1;
}  // namespace

GoalWaterSurface::GoalWaterSurface(WaterEnterParticle& particle, Transform& minRoundPos, Transform& maxRoundPos)
    : _particle(HandleOf(&particle)),
      _minRoundPos(minRoundPos.GetGameObject().GetHandle()),
      _maxRoundPos(maxRoundPos.GetGameObject().GetHandle()) {}

glm::vec3 GoalWaterSurface::MinRoundPos() const { return _minRoundPos->GetTransform().Position(); }

glm::vec3 GoalWaterSurface::MaxRoundPos() const { return _maxRoundPos->GetTransform().Position(); }

void GoalWaterSurface::OnEnable() {
    if (WaterEnterParticle* particle = _particle.Get()) {
        _splashes = std::make_shared<PrefabPool>(particle->GetGameObject(), kSplashes);
        _splashes->Refill();
    }
    _playBlock = false;
    // Half the distance between opposite edges is the radius: marks 8 units apart give 4. It is
    // measured once per enabling, so moving a mark later shifts the centre but not the radius.
    _size = glm::distance(MinRoundPos(), MaxRoundPos()) * 0.5f;
}

void GoalWaterSurface::OnTriggerEnter(Collider& other) {
    if (_playBlock) return;
    // Only OnEnable clears this latch, so later colliders, such as the diver's other parts,
    // neither score again nor splash.
    _playBlock = true;
    GameObject& splash = _splashes ? _splashes->Instantiate() : GetScene().Instantiate(_particle->GetGameObject());
    GameObject& entering = other.GetGameObject();
    float a = kOutsiderAccuracy;
    if (PlayerDisplay* display = entering.GetComponentInParent<PlayerDisplay>()) {
        a = static_cast<float>(display->GetAccuracy());
        _thirdPartyManager->TriggerMediumImpact();
        const PlayerStates pose = _gameManager->ActivePlayer()->PlayerState();
        if (pose != PlayerStates::Dive) {
            // An attempt ends once: a wrong pose fails only an open attempt.
            if (_gameManager->SubGameState() == SubGameStates::InGame_Play) {
                _gameManager->subGameStateSubject.OnNext(SubGameStates::InGame_Fail);
            }
            a = 0.0f;
        }
        const int center = GetCenterScore(entering.GetTransform().Position());
        if (DiveStage* stage = _stageManager->ActiveDiveStage()) {
            stage->SetAccuracy(static_cast<int>(a));
            stage->SetCenter(center);
        }
        Trace& trace = GetWorld().GetTrace();
        if (trace.Enabled()) trace.Record(
            "entry", {{"accuracy", static_cast<int>(a)}, {"center", center}, {"pose", ToString(pose)}});
    }
    splash.GetTransform().SetPosition(entering.GetTransform().Position());
    splash.GetComponent<WaterEnterParticle>()->play(a);
    // A full 10 passes 1, an outsider's 5 passes 0.5 and a wrong pose passes 0.
    _thirdPartyManager->PlayEnterSound(a / kTopScore);
}

void GoalWaterSurface::OnDisable() { _splashes.reset(); }

int GoalWaterSurface::GetCenterScore(glm::vec3 playerPos) const {
    const glm::vec3 m = (MinRoundPos() + MaxRoundPos()) * 0.5f;
    // Only x and z count, so how deep the body is when the trigger fires does not change the
    // score.
    const float d = glm::distance(glm::vec2(playerPos.x, playerPos.z), glm::vec2(m.x, m.z));
    return Scores::Center(d, _size);
}

void GoalWaterSurface::Inject(Resolver& resolver) {
    resolver.Get(_thirdPartyManager);
    resolver.Get(_gameManager);
    resolver.Get(_stageManager);
}

void GoalWaterSurface::RemapReferences(const CloneMap& map) {
    _particle = HandleOf(map.Map(_particle.Get()));
    _minRoundPos = HandleOf(map.Map(_minRoundPos.Get()));
    _maxRoundPos = HandleOf(map.Map(_maxRoundPos.Get()));
    // Dropping the pointer keeps the clone from drawing on its source's pool; OnEnable fills a new
    // one.
    _splashes.reset();
}

}  // namespace plunge
