#pragma once

namespace plunge {

class Subscription;

// Something that subscriptions can be tied to (a scene object): it ends them when it goes.
class SubscriptionOwner {
public:
    virtual ~SubscriptionOwner() = default;
    // Keeps `subscription` to end it when this owner goes; false, keeping nothing, when it has
    // gone already.
    virtual bool TakeSubscription(const Subscription& subscription) = 0;
};

}  // namespace plunge
