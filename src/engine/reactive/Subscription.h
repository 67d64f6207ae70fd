#pragma once

#include <cstdint>
#include <memory>

namespace plunge {

class SubscriptionOwner;

// What a stream needs to drop one subscriber.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void Unsubscribe(std::uint64_t id) = 0;
};

// A handle to one subscription. Not tied to scope: dropping the handle keeps the subscription,
// Dispose() ends it, and AddTo(object) ends it when that object is destroyed. Safe to dispose
// after the stream itself is gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<SubscriptionSource> source, std::uint64_t id) : _source(std::move(source)), _id(id) {}

    void Dispose();
    // Ends this subscription when `owner` goes (at once if it has gone); returns it for chaining.
    Subscription& AddTo(SubscriptionOwner& owner);

private:
    std::weak_ptr<SubscriptionSource> _source;
    std::uint64_t _id = 0;
};

}  // namespace plunge
