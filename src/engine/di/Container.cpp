/*
 * Keeps bindings in the order they were added and indexes them by each type they are exposed as.
 * Resolving a type looks up its binding, makes the instance if needed and returns the pointer
 * stored for that type; making one may resolve others in turn, so dependencies come first whatever
 * the binding order. Initialising and disposing walk the same index, forwards and backwards, and
 * each runs once at most.
 */
#include "engine/di/Container.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace plunge {

Container::~Container() { DisposeAll(); }

Container::Binding& Container::AddBinding(std::string name, const std::vector<std::type_index>& types) {
    auto binding = std::make_unique<Binding>();
    binding->name = std::move(name);
    binding->order = _bindings.size();
    // The index holds raw pointers; they stay good as `_bindings` grows because each Binding has
    // its own allocation.
    for (const std::type_index& type : types) _byType[type].push_back(binding.get());
    _bindings.push_back(std::move(binding));
    return *_bindings.back();
}

// Publish sets `made` before Inject runs, so two classes injected by method may refer to each
// other: the second finds the first already made. Constructors have nothing published yet, and a
// cycle through them meets `creating` and throws.
void Container::Make(Binding& binding) {
    if (binding.made) return;
    if (binding.creating) throw ResolveError("cycle of constructor injection through " + binding.name);
    binding.creating = true;
    binding.create(binding);
    binding.creating = false;
}

void* Container::PointerAs(Binding& binding, std::type_index type) {
    Make(binding);
    // The instance is held as void*, so each type needs its own adjusted pointer; a base class may
    // sit at another address.
    for (const auto& [exposed, pointer] : binding.pointers) {
        if (exposed == type) return pointer;
    }
    throw ResolveError(binding.name + " is not bound as " + type.name());
}

const std::vector<Container::Binding*>& Container::BindingsOf(std::type_index type) const {
    static const std::vector<Binding*> none;
    auto it = _byType.find(type);
    return it == _byType.end() ? none : it->second;
}

void* Container::TryResolveRaw(std::type_index type) {
    const auto& bindings = BindingsOf(type);
    // None and several both give null here, where ResolveRaw throws. Making the single match can
    // still throw.
    if (bindings.size() != 1) return nullptr;
    return PointerAs(*bindings.front(), type);
}

void* Container::ResolveRaw(std::type_index type) {
    const auto& bindings = BindingsOf(type);
    if (bindings.empty()) throw ResolveError(std::string("nothing is bound as ") + type.name());
    if (bindings.size() > 1) throw ResolveError(std::string("more than one binding as ") + type.name());
    return PointerAs(*bindings.front(), type);
}

void Container::ResolveAll() {
    // By index, since making an instance may bind more and move the vector's storage; late
    // bindings are made too.
    for (std::size_t i = 0; i < _bindings.size(); ++i) Make(*_bindings[i]);
}

void Container::InjectScene(Scene& scene) {
    for (Component* component : scene.FindAll<Component>(true)) InjectInto(*component);
}

void Container::InjectInto(Component& component) { component.Inject(*this); }

void Container::InitializeAll() {
    if (_initialized) return;
    // Set first, so a nested call from an Initialize returns at once.
    _initialized = true;
    const auto initialisables = BindingsOf(typeid(IInitializable));  // a copy: Initialize may bind more
    for (Binding* binding : initialisables) {
        static_cast<IInitializable*>(PointerAs(*binding, typeid(IInitializable)))->Initialize();
    }
}

void Container::DisposeAll() {
    // The destructor calls this again after an explicit DisposeAll.
    if (_disposed) return;
    _disposed = true;
    const auto disposables = BindingsOf(typeid(IDisposable));
    for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) {
        // An instance that was never made is passed over; PointerAs would build it just to dispose
        // of it.
        if ((*it)->made) static_cast<IDisposable*>(PointerAs(**it, typeid(IDisposable)))->Dispose();
    }
    // Owned instances go in reverse binding order, after every Dispose.
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) (*it)->owned.reset();
}

GameObject& Container::InstantiatePrefab(const Prefab& prefab) {
    Scene& scene = prefab.Root().GetScene();
    return scene.Instantiate(prefab.Root(), this);
}

}  // namespace plunge
