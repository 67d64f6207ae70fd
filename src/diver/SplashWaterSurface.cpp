#include "diver/SplashWaterSurface.h"

#include "core/GameManager.h"
#include "core/ResourceManager.h"
#include "diver/WaterEnterParticle.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace plunge {

namespace {
// One entry per attempt: the surface splashes once until the next InGame.
constexpr std::size_t kSplashes = 1;
}  // namespace

SplashWaterSurface::SplashWaterSurface(WaterEnterParticle& particle) : _particle(HandleOf(&particle)) {}

void SplashWaterSurface::OnEnable() {
    WaterEnterParticle* particle = _particle.Get();
    _splashPooled = particle != nullptr && _resourceManager != nullptr;
    if (_splashPooled) _resourceManager->Pool(particle->GetGameObject(), kSplashes);
}

void SplashWaterSurface::OnDisable() {
    if (!_splashPooled) return;
    _splashPooled = false;
    if (WaterEnterParticle* particle = _particle.Get()) _resourceManager->Forget(particle->GetGameObject(), kSplashes);
}

void SplashWaterSurface::Start() {
    _gameManager->gameStateSubject
        .Subscribe([this](const GameStates& state) {
            if (state == GameStates::InGame) _playBlock = false;
        })
        .AddTo(GetGameObject());
}

void SplashWaterSurface::OnTriggerEnter(Collider& other) {
    if (_playBlock) return;
    _playBlock = true;
    GameObject& splash = _splashPooled ? _resourceManager->Instantiate(_particle->GetGameObject())
                                       : GetScene().Instantiate(_particle->GetGameObject());
    splash.GetTransform().SetPosition(other.GetGameObject().GetTransform().Position());
    splash.GetComponent<WaterEnterParticle>()->play(GetWorld().GetRandom().Range(kMinSplash, kMaxSplash));
}

void SplashWaterSurface::Inject(Resolver& resolver) {
    resolver.Get(_gameManager);
    resolver.Get(_resourceManager);
}

void SplashWaterSurface::RemapReferences(const CloneMap& map) { _particle = HandleOf(map.Map(_particle.Get())); }

}  // namespace plunge
