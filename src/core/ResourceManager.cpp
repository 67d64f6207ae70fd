#include "core/ResourceManager.h"

#include "diver/DivingBoard.h"
#include "diver/Player.h"
#include "engine/di/Container.h"
#include "engine/scene/Prefab.h"
#include "ui/ingame/FlipImage.h"

namespace plunge {

namespace {

// The component of type T on the copy's root; the asset is made to carry one.
template <typename T>
T& RootComponent(GameObject& copy) {
    T* component = copy.GetComponent<T>();
    if (component == nullptr) throw ResolveError("asset '" + copy.name + "' has no " + typeid(T).name() + " on its root");
    return *component;
}

}  // namespace

ResourceManager::ResourceManager(Resolver& resolver)
    : _settings(&resolver.Resolve<Settings>()), _container(&dynamic_cast<Container&>(resolver)) {}

GameObject& ResourceManager::Make(const Prefab* prefab) const { return _container->InstantiatePrefab(*prefab); }

plunge::DivingBoard& ResourceManager::DivingBoard() const {
    return RootComponent<plunge::DivingBoard>(Make(_settings->divingBoardPrefab));
}

plunge::Player& ResourceManager::Player() const { return RootComponent<plunge::Player>(Make(_settings->playerPrefab)); }

plunge::FlipImage& ResourceManager::FlipImage() const {
    return RootComponent<plunge::FlipImage>(Make(_settings->flipImagePrefab));
}

GameObject& ResourceManager::SuccessParticle() const { return Make(_settings->successParticlePrefab); }
GameObject& ResourceManager::GaugeParticle() const { return Make(_settings->gaugeParticle); }
GameObject& ResourceManager::AmazingParticle() const { return Make(_settings->amazingParticle); }
GameObject& ResourceManager::JumpParticle() const { return Make(_settings->jumpParticle); }

}  // namespace plunge
