#include "engine/ui/Button.h"

namespace plunge {

void Button::Click() {
    // A listener may add more or clear the list: index within the count at the start.
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count && i < _listeners.size(); ++i) {
        // A copy, so a listener clearing the list does not destroy the running function.
        const std::function<void()> listener = _listeners[i];
        listener();
    }
}

}  // namespace plunge
