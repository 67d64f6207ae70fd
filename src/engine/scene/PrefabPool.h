#pragma once

#include "engine/scene/GameObject.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace plunge {

class Resolver;
class Scene;

// Copies of one source object made ahead of time, at loading or a stage change, so that taking
// one during play allocates nothing. A taken copy is a new instance in every way Instantiate's
// is: it was never placed or woken before, so it wakes (Awake, OnEnable, then Start) and gets its
// collaborators the moment it is taken, and is destroyed and freed as any object is.
class PrefabPool {
public:
    // `source` (a prefab's root or a scene object) must outlive the pool; `injector`, when
    // given, injects every taken copy as the container's InstantiatePrefab does.
    PrefabPool(const GameObject& source, std::size_t size, Resolver* injector = nullptr);
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;

    // A top-level, active copy as Scene::Instantiate makes it; when the pool ran dry, made now.
    GameObject& Instantiate();
    // Makes copies until `size` are ready again. Then give the scene room for every pool's
    // copies at once (Scene::Reserve with the sums of Room).
    void Refill();
    // Adds the objects and components of `size` copies.
    void Room(std::size_t& objects, std::size_t& components) const;
    std::size_t Ready() const { return _ready.size(); }
    const GameObject& Source() const { return *_source; }

private:
    Scene& _scene;
    const GameObject* _source;
    std::size_t _size;
    Resolver* _injector;
    std::vector<std::unique_ptr<GameObject>> _ready;
    std::size_t _objectsPerCopy = 0;
    std::size_t _componentsPerCopy = 0;
};

}  // namespace plunge
