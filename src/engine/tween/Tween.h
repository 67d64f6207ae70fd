#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

#include <functional>

namespace plunge {

class GameObject;
class TweenEngine;
struct TweenSlot;

// A handle to a tween living in its TweenEngine. Copy it freely: once the tween has finished or
// been killed the handle is inert (IsActive() false, every setter and Kill a no-op), and an empty
// handle behaves the same. Setters return the handle so they chain; set them before the first
// Step, and before adding the tween to a sequence, which reads its timing then.
class Tween {
public:
    Tween() = default;
    Tween(TweenEngine& engine, TweenId id) : _engine(&engine), _id(id) {}

    Tween SetEase(Ease ease);
    // Seconds of scaled time before it starts (and reads its start value).
    Tween SetDelay(float seconds);
    // Plays `count` times (-1: without end; 0 counts as 1).
    Tween SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value becomes a change added to the value it meets (rotations compose). Relative
    // tweens apply only their own change every step, so several on one value add up.
    Tween SetRelative(bool relative = true);
    // Runs once when it ends by itself or by Kill(true) / Complete(), not after Kill().
    Tween OnComplete(std::function<void()> callback);
    // Dies, without completing, the moment `object` is destroyed.
    Tween SetLink(GameObject& object);

    // Stops where it stands; with `complete`, first jumps to the end value and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    bool IsActive() const;
    // Active and past its delay.
    bool IsPlaying() const;

    TweenId Id() const { return _id; }

private:
    friend class Sequence;

    // The living tween, or null.
    TweenSlot* Slot() const;

    TweenEngine* _engine = nullptr;
    TweenId _id;
};

}  // namespace plunge
