#pragma once

#include "engine/reactive/Subscription.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace plunge {

// The subscriber list shared by a stream and its subscription handles. Pushes are synchronous,
// in subscription order, re-entrant and depth-first: a value pushed inside a handler reaches
// every subscriber before the outer push goes on. A subscriber added during a push does not get
// that value; one removed during a push is not called again.
template <typename T>
class SubscriberList final : public SubscriptionSource {
public:
    using Callback = std::function<void(const T&)>;

    std::uint64_t Add(Callback callback) {
        const std::uint64_t id = _nextId++;
        _entries.push_back(Entry{id, std::move(callback)});
        return id;
    }

    void Unsubscribe(std::uint64_t id) override {
        for (Entry& entry : _entries) {
            if (entry.id == id) entry.id = 0;
        }
        Compact();
    }

    void Push(const T& value) {
        ++_depth;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_entries[i].id == 0) continue;
            _entries[i].callback(value);
        }
        --_depth;
        Compact();
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.id != 0; }));
    }

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
    };

    void Compact() {
        if (_depth > 0) return;
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.id == 0; }),
                       _entries.end());
    }

    // A deque keeps a running callback in place while a handler subscribes more.
    std::deque<Entry> _entries;
    std::uint64_t _nextId = 1;
    int _depth = 0;
};

// A stream of values of T: nothing is stored or replayed; pushing an equal value again calls
// everybody again.
template <typename T>
class Subject {
public:
    Subject() : _subscribers(std::make_shared<SubscriberList<T>>()) {}
    Subject(const Subject&) : Subject() {}  // a copied owner gets a fresh, empty stream
    Subject& operator=(const Subject&) { return *this; }

    void OnNext(const T& value) {
        auto keepAlive = _subscribers;  // a handler may destroy the owner of this stream
        keepAlive->Push(value);
    }

    Subscription Subscribe(std::function<void(const T&)> callback) {
        const std::uint64_t id = _subscribers->Add(std::move(callback));
        return Subscription(_subscribers, id);
    }

    std::size_t SubscriberCount() const { return _subscribers->Count(); }

private:
    std::shared_ptr<SubscriberList<T>> _subscribers;
};

}  // namespace plunge
