#include "engine/reactive/Subscription.h"

#include "engine/scene/GameObject.h"

namespace plunge {

void Subscription::Dispose() {
    if (auto source = _source.lock()) source->Unsubscribe(_id);
    _source.reset();
}

Subscription& Subscription::AddTo(GameObject& object) {
    if (object.IsDestroyed()) {
        Dispose();
    } else {
        object.AddSubscription(*this);
    }
    return *this;
}

}  // namespace plunge
