/*
 * Looks the id up again on each call and writes the setting straight into the pooled slot, so a
 * handle that outlived its tween cannot touch the slot's next user. Loops and kills are passed to
 * the engine by id.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenEngine.h"

#include <algorithm>

namespace plunge {

TweenSlot* Tween::Slot() const { return _engine != nullptr ? _engine->Find(_id) : nullptr; }

Tween Tween::SetEase(Ease ease) {
    if (TweenSlot* slot = Slot()) slot->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    TweenSlot* slot = Slot();
    // GotoTweener subtracts the delay from the running position, so a change after the start would
    // make the value jump.
    if (slot != nullptr && !slot->started) slot->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) {
    if (_engine != nullptr) _engine->SetLoops(_id, count, type);
    return *this;
}

Tween Tween::SetRelative(bool relative) {
    TweenSlot* slot = Slot();
    if (slot != nullptr && !slot->started && slot->motion == TweenMotion::To) slot->relative = relative;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    if (TweenSlot* slot = Slot()) slot->onComplete = std::move(callback);
    return *this;
}

Tween Tween::SetLink(GameObject& object) {
    if (TweenSlot* slot = Slot()) {
        // The slot keeps the object's life token, not the object, and StillRunning checks it
        // before the tween moves.
        slot->link = object.LifeTokenOf();
        slot->linked = true;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (_engine != nullptr) _engine->Kill(_id, complete);
}

bool Tween::IsActive() const { return Slot() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenSlot* slot = Slot();
    return slot != nullptr && slot->started;
}

}  // namespace plunge
