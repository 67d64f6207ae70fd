/*
 * Plays one splash when a collider first enters this water, then ignores further entries until the
 * game state becomes InGame again. Enabling the component fills a one-entry pool from the splash
 * template, the trigger takes its copy from there, and disabling drops the pool. The game manager
 * must be injected before Start, which subscribes to its state.
 */
#include "diver/SplashWaterSurface.h"

#include "core/GameManager.h"
#include "diver/WaterEnterParticle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"

namespace plunge {

namespace {
// One entry per attempt: the surface splashes once until the next InGame.
constexpr std::size_t kSplashes = 1;
}  // namespace

SplashWaterSurface::SplashWaterSurface(WaterEnterParticle& particle) : _particle(HandleOf(&particle)) {}

void SplashWaterSurface::OnEnable() {
    if (WaterEnterParticle* particle = _particle.Get()) {
        _splashes = std::make_shared<PrefabPool>(particle->GetGameObject(), kSplashes);
        _splashes->Refill();
    }
}

void SplashWaterSurface::OnDisable() { _splashes.reset(); }

void SplashWaterSurface::Start() {
    _gameManager->gameStateSubject
        .Subscribe([this](const GameStates& state) {
            if (state == GameStates::InGame) _playBlock = false;
        })
        .AddTo(GetGameObject());
}

void SplashWaterSurface::OnTriggerEnter(Collider& other) {
    if (_playBlock) return;
    // Closed before the splash is made, so other colliders entering later in the attempt add none.
    _playBlock = true;
    // Without a pool, as after a disable or a remap, the copy is made on the spot.
    GameObject& splash = _splashes ? _splashes->Instantiate() : GetScene().Instantiate(_particle->GetGameObject());
    splash.GetTransform().SetPosition(other.GetGameObject().GetTransform().Position());
    // Nothing is scored here, so the accuracy is drawn at random: 5 gives an explosion radius of
    // about 2.27, 8 about 0.97.
    splash.GetComponent<WaterEnterParticle>()->play(GetWorld().GetRandom().Range(kMinSplash, kMaxSplash));
}

void SplashWaterSurface::Inject(Resolver& resolver) {
    resolver.Get(_gameManager);
}

void SplashWaterSurface::RemapReferences(const CloneMap& map) {
    _particle = HandleOf(map.Map(_particle.Get()));
    // Drops only this object's share of the pool; OnEnable builds a new one from the remapped
    // template.
    _splashes.reset();
}

}  // namespace plunge
