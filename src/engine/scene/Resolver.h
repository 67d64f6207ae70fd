#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace plunge {

class Component;

// What an object sees of the container while it is being injected. Declared beside the
// components it injects; the container (engine/di) implements it.
class Resolver {
public:
    virtual ~Resolver() = default;

    // The single instance bound under T; throws naming T when there is none or more than one.
    template <typename T>
    T& Resolve() {
        return *static_cast<T*>(ResolveRaw(typeid(T)));
    }
    // The instance bound under T, or null.
    template <typename T>
    T* TryResolve() {
        return static_cast<T*>(TryResolveRaw(typeid(T)));
    }
    // Sets `field` to the single instance of T: `resolver.Get(_gameManager)`.
    template <typename T>
    void Get(T*& field) {
        field = &Resolve<T>();
    }

    // Injects one scene component (its Inject hook).
    virtual void InjectInto(Component& component) = 0;

protected:
    virtual void* ResolveRaw(std::type_index type) = 0;
    virtual void* TryResolveRaw(std::type_index type) = 0;
};

// A binding missing or ambiguous, or a cycle of constructor injection.
class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace plunge
