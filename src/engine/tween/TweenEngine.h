#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace plunge {

class Random;

template <typename Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

// Owns and runs every tween of a World in scaled game time (World calls Step in the tween phase
// of each frame). Tweens live in a pool of reused slots and are reached through Tween and
// Sequence handles. A tween made during a Step, from a callback, first moves in the next Step.
// Steps of zero time change nothing. Callbacks may make and kill tweens freely, themselves too.
class TweenEngine {
public:
    explicit TweenEngine(Random& random);
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Tweens the value behind `getter` / `setter` (float, vec2, vec3, vec4 or quat) to `endValue`
    // over `duration` seconds. The start is read when it starts; a duration of 0 or less sets
    // the end value in its first step and completes.
    template <typename Getter, typename Setter>
    Tween To(Getter getter, Setter setter, TweenValueOf<Getter> endValue, float duration) {
        using T = TweenValueOf<Getter>;
        TweenSlot& slot = Create(TweenMotion::To, KindOf<T>(), duration);
        Bind<T>(slot, std::move(getter), std::move(setter));
        slot.target = PackValue(endValue);
        return Handle(slot);
    }

    // Swings a vec3 value out along `punch` and back, `vibrato` lobes per second, each swing
    // back past the start scaled by `elasticity` (0..1); ends exactly at the start value.
    template <typename Getter, typename Setter>
    Tween Punch(Getter getter, Setter setter, glm::vec3 punch, float duration, int vibrato = 10,
        float elasticity = 1.0f) {
        TweenSlot& slot = Create(TweenMotion::Punch, ValueKind::Vec3, duration);
        Bind<glm::vec3>(slot, std::move(getter), std::move(setter));
        slot.target = PackValue(punch);
        slot.vibrato = vibrato;
        slot.elasticity = elasticity;
        return Handle(slot);
    }

    // Moves a vec3 value through `vibrato` random offsets per second, each within `strength`
    // per axis and turned from the last by up to `randomness` degrees, drawn from the World's
    // Random when it starts; optionally rounded to whole units and fading out; ends exactly at
    // the start value.
    template <typename Getter, typename Setter>
    Tween Shake(Getter getter, Setter setter, float duration, glm::vec3 strength, int vibrato = 10,
        float randomness = 90.0f, bool snapping = false, bool fadeOut = true) {
        TweenSlot& slot = Create(TweenMotion::Shake, ValueKind::Vec3, duration);
        Bind<glm::vec3>(slot, std::move(getter), std::move(setter));
        slot.target = PackValue(strength);
        slot.vibrato = vibrato;
        slot.randomness = randomness;
        slot.snapping = snapping;
        slot.fadeOut = fadeOut;
        return Handle(slot);
    }

    Sequence CreateSequence();

    // Advances every running tween by `deltaTime` seconds of scaled time.
    void Step(float deltaTime);
    // Kills every tween without completing it.
    void KillAll();

private:
    friend class Tween;
    friend class Sequence;

    // Holds released slots back while callbacks run, so no callback's storage dies under it.
    class CallbackScope {
    public:
        explicit CallbackScope(TweenEngine& engine) : _engine(engine) { ++_engine._callbackDepth; }
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        TweenEngine& _engine;
    };

    template <typename T, typename Getter, typename Setter>
    static void Bind(TweenSlot& slot, Getter getter, Setter setter) {
        slot.get = [getter = std::move(getter)]() mutable { return PackValue<T>(getter()); };
        slot.set = [setter = std::move(setter)](glm::vec4 value) mutable { setter(UnpackValue<T>(value)); };
    }

    TweenSlot& Create(TweenMotion motion, ValueKind kind, float duration);
    Tween Handle(const TweenSlot& slot);
    TweenSlot* Find(TweenId id);
    const TweenSlot* Find(TweenId id) const;

    // Handle operations.
    void Kill(TweenId id, bool complete);
    void SetLoops(TweenId id, int count, LoopType type);
    void AddToSequence(TweenId sequence, TweenId child, double at);
    void AddCallback(TweenId sequence, std::function<void()> callback, double at);
    void AppendInterval(TweenId sequence, double seconds);

    // Moves a slot to `position` (seconds since its first step); true once it has reached its end.
    bool Goto(TweenSlot& slot, double position);
    bool GotoTweener(TweenSlot& slot, double position);
    bool GotoSequence(TweenSlot& sequence, double position);
    // Brings the children and callbacks to `time` on the timeline; false if the sequence died.
    bool Evaluate(TweenSlot& sequence, double time);
    void RestartChildren(TweenSlot& sequence);
    void StartTweener(TweenSlot& slot);
    // Sets the value at loop progress `t` (0..1, before the ease).
    void Apply(TweenSlot& slot, float t);
    float EndProgress(const TweenSlot& slot) const;

    // A lone tween of no duration and no delay: it runs even while time stands still.
    bool AppliesAtOnce(const TweenSlot& slot) const;
    // False (and the slot killed) once its linked object is gone.
    bool StillRunning(TweenSlot& slot);
    // Ends the slot and its children; their storage is released when no callback runs.
    void Retire(TweenSlot& slot);
    void Finish(TweenSlot& slot);
    void Release(TweenSlot& slot);

    Random* _random;
    std::vector<std::unique_ptr<TweenSlot>> _slots;
    std::vector<std::unique_ptr<TweenSlot>> _spare;  // made up front, taken as the pool grows
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _retired;
    std::vector<std::uint8_t> _roots;  // by slot: live and in no sequence, so Step runs it
    std::uint64_t _stepCount = 0;
    bool _pendingAtOnce = false;  // a set-at-once was made since the last step
    int _callbackDepth = 0;
};

}  // namespace plunge
