/*
 * Ends subscriptions through a weak reference, so a handle does not keep the subscriber list alive
 * and disposing twice is harmless.
 */
#include "engine/reactive/Subscription.h"

#include "engine/reactive/SubscriptionOwner.h"

namespace plunge {

void Subscription::Dispose() {
    if (auto source = _source.lock()) source->Unsubscribe(_id);
    _source.reset();
}

Subscription& Subscription::AddTo(SubscriptionOwner& owner) {
    if (!owner.TakeSubscription(*this)) Dispose();
    return *this;
}

}  // namespace plunge
