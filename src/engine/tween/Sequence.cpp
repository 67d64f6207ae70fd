/*
 * Passes each building step on to the engine and returns a copy of the handle for chaining. The
 * slot is looked up first, so an empty handle, or one whose timeline has ended, adds nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenEngine.h"

namespace plunge {

Sequence Sequence::Append(Tween tween) {
    if (const TweenSlot* slot = _tween.Slot()) _tween._engine->AddToSequence(_tween._id, tween.Id(), slot->duration);
    return *this;
}

Sequence Sequence::Join(Tween tween) {
    // Only tweens move lastInsertAt, not callbacks or intervals: after Append of a 2 s tween and
    // Append of another, Join lands at 2, beside the second.
    if (const TweenSlot* slot = _tween.Slot()) _tween._engine->AddToSequence(_tween._id, tween.Id(), slot->lastInsertAt);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) {
    if (_tween.Slot() != nullptr) _tween._engine->AddToSequence(_tween._id, tween.Id(), atSeconds);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (_tween.Slot() != nullptr) _tween._engine->AppendInterval(_tween._id, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
    if (const TweenSlot* slot = _tween.Slot()) _tween._engine->AddCallback(_tween._id, std::move(callback), slot->duration);
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (_tween.Slot() != nullptr) _tween._engine->AddCallback(_tween._id, std::move(callback), atSeconds);
    return *this;
}

}  // namespace plunge
