/*
 * Changes the state of one tree node and hands the consequences to its Scene, which calls the
 * hooks and owns the root objects.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace plunge {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() { DisposeSubscriptions(); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("layer must be 0..31");
    if (_layer == layer) return;
    _layer = layer;
    _scene->NotifyLayerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed()) return;
    _activeSelf = active;
    _scene->RefreshActive(*this);
}

bool GameObject::TakeSubscription(const Subscription& subscription) {
    // Refused once destroyed: the subscription would miss the disposal that Scene::Destroy makes.
    if (IsDestroyed()) return false;
    AddSubscription(subscription);
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    _scene->OnComponentAdded(added);
}

void GameObject::Reparent(GameObject* newParent) {
    // The walk begins at newParent itself, so parenting an object to itself is refused too, before
    // anything has changed.
    for (GameObject* p = newParent; p != nullptr; p = p->_parent) {
        if (p == this) throw std::invalid_argument("SetParent would make a cycle");
    }
    // Must come before _parent changes, because Detach finds the owning list through the old
    // parent.
    std::unique_ptr<GameObject> self = _scene->Detach(*this);
    _parent = newParent;
    if (newParent) {
        newParent->_children.push_back(std::move(self));
    } else {
        _scene->AdoptRoot(std::move(self));
    }
    _transform.LocalMoved();
    // Comes last, since the hooks it may run must find the object in its new place.
    _scene->RefreshActive(*this);
}

void GameObject::UpdateActiveInHierarchy() {
    // A root counts as having an active parent unless it is a template, whose false flows down to
    // its children.
    const bool parentActive = _parent ? _parent->_activeInHierarchy : !_template;
    _activeInHierarchy = _activeSelf && parentActive && !IsDestroyed();
}

void GameObject::DisposeSubscriptions() {
    std::vector<Subscription> subscriptions;
    subscriptions.swap(_subscriptions);
    for (auto& subscription : subscriptions) subscription.Dispose();
}

}  // namespace plunge
