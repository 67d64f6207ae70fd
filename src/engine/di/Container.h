#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Resolver.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace plunge {

class GameObject;
class Prefab;
class Scene;

namespace detail {
template <typename T>
concept InjectableByMethod = requires(T& t, Resolver& r) { t.Inject(r); };
}  // namespace detail

// The injection container of one scene. Single instances are bound under their class and the
// interfaces given (IInitializable and IDisposable are found by themselves), made in binding
// order by ResolveAll, injected, and then initialised once by InitializeAll.
// A bound class is built from `T(Resolver&)` when it has that constructor, else default-built
// and then given `Inject(Resolver&)` if it has one.
class Container final : public Resolver {
public:
    Container() = default;
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // One instance of T for the container's life, bound as T and as each of Interfaces.
    template <typename T, typename... Interfaces>
    void BindInterfacesAndSelfTo() {
        Binding& binding = AddBinding(TypeName<T>(), ExposedTypes<T, Interfaces...>());
        binding.create = [this](Binding& b) {
            std::unique_ptr<T> made = Construct<T>();
            T* raw = made.get();
            b.owned = std::shared_ptr<void>(made.release(), [](void* p) { delete static_cast<T*>(p); });
            Publish<T, Interfaces...>(b, raw);
            if constexpr (!std::is_constructible_v<T, Resolver&> && detail::InjectableByMethod<T>) raw->Inject(*this);
        };
    }

    // A ready-made instance owned elsewhere (a scene component), bound as T and as each of
    // Interfaces.
    template <typename T, typename... Interfaces>
    void BindInstance(T& instance) {
        Binding& binding = AddBinding(TypeName<T>(), ExposedTypes<T, Interfaces...>());
        Publish<T, Interfaces...>(binding, &instance);
    }

    // A ready-made value the container keeps (a designer record), bound as T.
    template <typename T>
    void BindValue(T value) {
        Binding& binding = AddBinding(TypeName<T>(), ExposedTypes<T>());
        auto owned = std::make_shared<T>(std::move(value));
        T* raw = owned.get();
        binding.owned = std::move(owned);
        Publish<T>(binding, raw);
    }

    // Makes every bound single instance, in binding order.
    void ResolveAll();
    // Injects every component of `scene` (live or not), in scene order.
    void InjectScene(Scene& scene);
    // Initialize() of every initialisable, once each, in binding order.
    void InitializeAll();
    // Dispose() of every disposable, in reverse binding order; then the owned instances go.
    void DisposeAll();

    // A live copy of `prefab` whose components are injected before they wake.
    GameObject& InstantiatePrefab(const Prefab& prefab);

    void InjectInto(Component& component) override;


protected:
    void* ResolveRaw(std::type_index type) override;
    void* TryResolveRaw(std::type_index type) override;

private:
    struct Binding {
        std::string name;
        std::size_t order = 0;
        std::function<void(Binding&)> create;  // empty for ready-made instances
        std::shared_ptr<void> owned;
        std::vector<std::pair<std::type_index, void*>> pointers;  // each adjusted to its type
        bool creating = false;
        bool made = false;
    };

    template <typename T>
    static std::string TypeName() {
        return typeid(T).name();
    }

    template <typename T, typename... Interfaces>
    static std::vector<std::type_index> ExposedTypes() {
        std::vector<std::type_index> types{typeid(T), typeid(Interfaces)...};
        if constexpr (std::is_base_of_v<IInitializable, T>) types.emplace_back(typeid(IInitializable));
        if constexpr (std::is_base_of_v<IDisposable, T>) types.emplace_back(typeid(IDisposable));
        return types;
    }

    template <typename T>
    std::unique_ptr<T> Construct() {
        if constexpr (std::is_constructible_v<T, Resolver&>) {
            return std::make_unique<T>(static_cast<Resolver&>(*this));
        } else {
            return std::make_unique<T>();
        }
    }

    template <typename T, typename... Interfaces>
    void Publish(Binding& binding, T* instance) {
        binding.made = true;
        binding.pointers = {{typeid(T), instance}, {typeid(Interfaces), static_cast<Interfaces*>(instance)}...};
        if constexpr (std::is_base_of_v<IInitializable, T>) {
            binding.pointers.emplace_back(typeid(IInitializable), static_cast<IInitializable*>(instance));
        }
        if constexpr (std::is_base_of_v<IDisposable, T>) {
            binding.pointers.emplace_back(typeid(IDisposable), static_cast<IDisposable*>(instance));
        }
    }

    Binding& AddBinding(std::string name, const std::vector<std::type_index>& types);
    void Make(Binding& binding);
    void* PointerAs(Binding& binding, std::type_index type);
    const std::vector<Binding*>& BindingsOf(std::type_index type) const;

    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<std::type_index, std::vector<Binding*>> _byType;
    bool _initialized = false;
    bool _disposed = false;
};

}  // namespace plunge
