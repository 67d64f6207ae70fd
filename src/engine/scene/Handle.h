#pragma once

#include <memory>

namespace plunge {

// Shared by an engine object and every handle to it. `destroyed` flips the moment the game
// destroys the object, before its memory is freed at the end of the frame.
struct LifeToken {
    bool destroyed = false;
};

// A reference that may outlive its target and can tell: Get() is null once the target is
// destroyed (at once, not only when its memory goes).
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, std::shared_ptr<LifeToken> token) : _target(target), _token(std::move(token)) {}

    // The token outlives its object while handles hold it, so asking costs no lock.
    T* Get() const { return (_token && !_token->destroyed) ? _target : nullptr; }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = Handle(); }

    template <typename U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()), _token);
    }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    T* _target = nullptr;
    std::shared_ptr<LifeToken> _token;
};

// Base of everything that lives in a scene and can be destroyed.
class Object {
public:
    Object() : _life(std::make_shared<LifeToken>()) {}
    Object(const Object&) : _life(std::make_shared<LifeToken>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { _life->destroyed = true; }

    bool IsDestroyed() const { return _life->destroyed; }
    const std::shared_ptr<LifeToken>& LifeTokenOf() const { return _life; }

private:
    friend class Scene;
    void MarkDestroyed() { _life->destroyed = true; }

private:
    std::shared_ptr<LifeToken> _life;
};

template <typename T>
Handle<T> HandleOf(T* target) {
    if (target == nullptr) return {};
    return Handle<T>(target, target->LifeTokenOf());
}

}  // namespace plunge
