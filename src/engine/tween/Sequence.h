#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace plunge {

// A handle to a timeline of tweens and callbacks, itself a tween of the engine. Build it before
// its first Step; its children are then driven by it alone. Its ease (Linear unless set) bends
// the timeline's own time, while the children keep their eases. Each loop restarts every child
// from the start value it recorded, and fires every callback once as the time passes it.
class Sequence {
public:
    Sequence() = default;
    explicit Sequence(Tween tween) : _tween(tween) {}

    // At the end of the timeline.
    Sequence Append(Tween tween);
    // At the start time of the last tween added.
    Sequence Join(Tween tween);
    Sequence Insert(float atSeconds, Tween tween);
    Sequence AppendInterval(float seconds);
    Sequence AppendCallback(std::function<void()> callback);
    Sequence InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence SetEase(Ease ease) { return Sequence(_tween.SetEase(ease)); }
    // Restarts `count` times (-1: without end).
    Sequence SetLoops(int count) { return Sequence(_tween.SetLoops(count)); }
    Sequence OnComplete(std::function<void()> callback) { return Sequence(_tween.OnComplete(std::move(callback))); }
    Sequence SetLink(GameObject& object) { return Sequence(_tween.SetLink(object)); }

    void Kill(bool complete = false) { _tween.Kill(complete); }
    void Complete() { _tween.Complete(); }
    bool IsActive() const { return _tween.IsActive(); }
    bool IsPlaying() const { return _tween.IsPlaying(); }

private:
    Tween _tween;
};

}  // namespace plunge
