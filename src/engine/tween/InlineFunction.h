/*
 * Stores a callable of any fitting type in place and reaches it through two function pointers that
 * remember its type. Both pointers are set while a callable lives in the buffer and null
 * otherwise; construction, moves and destruction all keep to that rule.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace plunge {

// Left undefined, so only signatures of the form R(Args...) can be used.
template <typename Signature, std::size_t Capacity>
class InlineFunction;

// A callable kept in a fixed buffer inside the object, never on the heap: a tween's getter and
// setter are made during play, and std::function may allocate even for a lambda holding one
// reference. A callable that does not fit is a compile error. Move-only.
template <typename R, typename... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // The condition keeps this template from taking another InlineFunction: a non-const one would
    // otherwise match here better than the deleted copy.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
    InlineFunction(F&& f) {
        Emplace(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // Without this check a self-move would destroy the callable before moving it.
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
    InlineFunction& operator=(F&& f) {
        // The old callable is gone before the new one is built, so `f` must not refer into it. If
        // building throws, this object is left empty.
        Reset();
        Emplace(std::forward<F>(f));
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _invoke != nullptr; }
    // Must not be called while empty, when _invoke is null.
    R operator()(Args... args) { return _invoke(_buffer, std::forward<Args>(args)...); }

private:
    // Expects an empty buffer: it builds over whatever is there without destroying it.
    template <typename F>
    void Emplace(F&& f) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Capacity, "the callable does not fit: raise the capacity");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        // MoveFrom is noexcept, so a throwing move would end the program.
        static_assert(std::is_nothrow_move_constructible_v<Stored>);
        ::new (static_cast<void*>(_buffer)) Stored(std::forward<F>(f));
        // Lambdas without captures convert to plain function pointers, so keeping the type needs
        // no allocation.
        _invoke = [](void* self, Args... args) -> R { return (*static_cast<Stored*>(self))(std::forward<Args>(args)...); };
        _manage = [](void* self, void* to) noexcept {
            Stored& stored = *static_cast<Stored*>(self);
            if (to != nullptr) ::new (to) Stored(std::move(stored));
            stored.~Stored();
        };
    }
    void MoveFrom(InlineFunction& other) noexcept {
        if (other._invoke == nullptr) return;
        // This also destroys the source's callable, so its pointers are only cleared; a Reset
        // there would destroy it twice.
        other._manage(other._buffer, _buffer);
        _invoke = std::exchange(other._invoke, nullptr);
        _manage = std::exchange(other._manage, nullptr);
    }
    void Reset() noexcept {
        if (_manage != nullptr) _manage(_buffer, nullptr);
        _invoke = nullptr;
        _manage = nullptr;
    }

    alignas(std::max_align_t) unsigned char _buffer[Capacity];
    R (*_invoke)(void*, Args...) = nullptr;
    void (*_manage)(void*, void*) noexcept = nullptr;  // moves to `to` (unless null), then destroys
};

}  // namespace plunge
