#pragma once

#include "engine/reactive/Subscription.h"
#include "engine/reactive/SubscriptionOwner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace plunge {

class Scene;

// A node of the scene tree: name, layer, active flag, Transform, components and children.
// Made through Scene (CreateObject, Instantiate) and destroyed through Scene::Destroy.
class GameObject : public Object, public SubscriptionOwner {
public:
    static constexpr int kLayerCount = 32;

    GameObject(Scene& scene, std::string objectName);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;

    Scene& GetScene() const { return *_scene; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Handle<GameObject> GetHandle() { return HandleOf(this); }

    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // A template object (inside a prefab) never runs hooks.
    bool IsTemplate() const { return _template; }

    GameObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    // Room for this many children, so that objects parented here in play grow nothing.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }

    // Adds a component; on a live, active object it wakes at once (Awake, then OnEnable).
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (std::is_copy_constructible_v<T>) {
            component->_cloner = [](const Component& source) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(source));
            };
        }
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (component->IsDestroyed()) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }

    // On this object or the nearest ancestor that has one.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* object = this; object != nullptr; object = object->_parent) {
            if (!includeInactive && !object->_activeInHierarchy) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // First in scene order (depth-first, this object first).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : _children) {
            if (child->IsDestroyed()) continue;
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Ends `subscription` when this object is destroyed.
    void AddSubscription(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    // Room for subscriptions that others tie to this object later, in play, without allocating.
    void ReserveSubscriptions(std::size_t count) { _subscriptions.reserve(count); }

private:
    friend class Scene;
    friend class Transform;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& component : _components) {
            if (component->IsDestroyed()) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        for (const auto& child : _children) {
            if (!child->IsDestroyed()) child->CollectInChildren(found, includeInactive);
        }
    }

    bool TakeSubscription(const Subscription& subscription) override;
    void Attach(std::unique_ptr<Component> component);
    void Reparent(GameObject* newParent);
    void UpdateActiveInHierarchy();
    void DisposeSubscriptions();

    Scene* _scene;
    Transform _transform;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<Subscription> _subscriptions;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // true once attached to a live scene and active
    bool _template = false;
};

}  // namespace plunge
