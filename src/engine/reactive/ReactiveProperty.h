#pragma once

#include "engine/reactive/Subject.h"

#include <functional>
#include <memory>
#include <utility>

namespace plunge {

// Holds one value: a new subscriber receives it at once, then every change. Assigning the value
// it already holds notifies nobody.
template <typename T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}

    const T& Value() const { return _value; }
    void SetValue(const T& value) {
        if (_value == value) return;
        _value = value;
        _changes.OnNext(_value);
    }

    // Subscribed before the current value is delivered, so a change made by that first call
    // still reaches the new subscriber.
    // Both deliveries go to one callback object, so a stateful callback (Skip's counter) sees
    // them all.
    Subscription Subscribe(std::function<void(const T&)> callback) {
        auto shared = std::make_shared<std::function<void(const T&)>>(std::move(callback));
        Subscription subscription = _changes.Subscribe([shared](const T& value) { (*shared)(value); });
        (*shared)(_value);
        return subscription;
    }

private:
    T _value{};
    Subject<T> _changes;
};

// Drops the first `count` values that a source delivers to each subscriber:
// Skip(property, 1).Subscribe(...) hears only changes.
template <typename Source>
class Skipped {
public:
    Skipped(Source& source, int count) : _source(&source), _count(count) {}

    template <typename Callback>
    Subscription Subscribe(Callback callback) {
        int remaining = _count;
        return _source->Subscribe([remaining, callback = std::move(callback)](const auto& value) mutable {
            if (remaining > 0) {
                --remaining;
                return;
            }
            callback(value);
        });
    }

private:
    Source* _source;
    int _count;
};

template <typename Source>
Skipped<Source> Skip(Source& source, int count) {
    return Skipped<Source>(source, count);
}

}  // namespace plunge
