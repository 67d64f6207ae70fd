#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace plunge {

// A template object tree that never runs hooks; Scene::Instantiate (or the container's
// InstantiatePrefab, which injects) makes live copies of it.
class Prefab {
public:
    Prefab(Scene& scene, std::string name) : _root(scene.CreateTemplate(std::move(name))) {}

    GameObject& Root() const { return *_root; }
    // A child object of the template, under `parent` (null: the root).
    GameObject& AddChild(std::string name, GameObject* parent = nullptr) const {
        GameObject& under = parent ? *parent : *_root;
        return _root->GetScene().CreateObject(std::move(name), &under.GetTransform());
    }

private:
    std::unique_ptr<GameObject> _root;
};

}  // namespace plunge
