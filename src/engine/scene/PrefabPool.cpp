/*
 * Keeps unplaced copies of one source ready, so taking one leaves only the placing, injecting and
 * waking to the Scene.
 */
#include "engine/scene/PrefabPool.h"

#include "engine/scene/Scene.h"

namespace plunge {

PrefabPool::PrefabPool(const GameObject& source, std::size_t size, Resolver* injector)
    : _scene(source.GetScene()), _source(&source), _size(size), _injector(injector) {
    _ready.reserve(size);
    // Measured once, so Room does not follow later changes to the source.
    Scene::CountTree(source, _objectsPerCopy, _componentsPerCopy);
}

GameObject& PrefabPool::Instantiate() {
    if (_ready.empty()) return _scene.Instantiate(*_source, _injector);
    std::unique_ptr<GameObject> copy = std::move(_ready.back());
    _ready.pop_back();
    // Place reads the source's pose now, not when the copy was made.
    return _scene.Place(std::move(copy), *_source, _injector);
}

void PrefabPool::Refill() {
    while (_ready.size() < _size) _ready.push_back(_scene.Copy(*_source));
}

void PrefabPool::Room(std::size_t& objects, std::size_t& components) const {
    objects += _size * _objectsPerCopy;
    components += _size * _componentsPerCopy;
}

}  // namespace plunge
