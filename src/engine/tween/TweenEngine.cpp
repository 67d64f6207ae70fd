/*
 * Each Step moves the root slots on in index order and hands their position to Goto, which sets a
 * lone tween's value or, for a timeline, closes the loops that went by and places the children
 * through the same Goto. An ended slot goes through two stages: Retire cuts off its handles at
 * once, and Release returns it to _free when the outermost CallbackScope closes. Code that retires
 * slots or runs callbacks therefore needs such a scope around it.
 */
#include "engine/tween/TweenEngine.h"

#include "engine/tween/Oscillation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace plunge {

namespace {
// Slots made up front so the tweens of a game do not grow the pool while it plays.
constexpr std::size_t kInitialCapacity = 256;
// Room made up front in each slot for a sequence's children and callbacks (the gauge's release
// sequence has a dozen), and for a shake's points.
constexpr std::size_t kEntriesPerSlot = 16;
constexpr std::size_t kShakePointsPerSlot = 16;
// Summed frame times fall short of a tween's end by float rounding; this much short is the end.
constexpr double kEndTolerance = 1e-6;
}  // namespace

// Only the outermost scope releases. A Kill made from a callback during Step takes the depth from
// 2 back to 1 and leaves its slots in _retired, since the callback may belong to one of them.
TweenEngine::CallbackScope::~CallbackScope() {
    if (--_engine._callbackDepth > 0) return;
    for (const std::uint32_t index : _engine._retired) _engine.Release(*_engine._slots[index]);
    _engine._retired.clear();
}

TweenEngine::TweenEngine(Random& random) : _random(&random) {
    _slots.reserve(kInitialCapacity);
    _free.reserve(kInitialCapacity);
    _retired.reserve(kInitialCapacity);
    _roots.reserve(kInitialCapacity);
    _spare.reserve(kInitialCapacity);
    for (std::size_t i = 0; i < kInitialCapacity; ++i) {
        auto& slot = _spare.emplace_back(std::make_unique<TweenSlot>());
        slot->entries.reserve(kEntriesPerSlot);
        slot->shakePoints.reserve(kShakePointsPerSlot);
    }
}

TweenSlot& TweenEngine::Create(TweenMotion motion, ValueKind kind, float duration) {
    std::uint32_t index = 0;
    if (_free.empty()) {
        // A new slot goes last, as ever (Step runs slots in order); its storage is a spare one.
        index = static_cast<std::uint32_t>(_slots.size());
        if (_spare.empty()) {
            _slots.push_back(std::make_unique<TweenSlot>());
        } else {
            _slots.push_back(std::move(_spare.back()));
            _spare.pop_back();
        }
        _roots.push_back(0);
    } else {
        index = _free.back();
        _free.pop_back();
    }
    TweenSlot& slot = *_slots[index];
    // Keep the generation and the vectors' capacity; everything else starts afresh.
    auto shakePoints = std::move(slot.shakePoints);
    auto entries = std::move(slot.entries);
    const std::uint32_t generation = slot.generation;
    // The generation has to survive this reset: starting again from 0 could make an old handle
    // match the new tween.
    slot = TweenSlot{};
    slot.shakePoints = std::move(shakePoints);
    slot.entries = std::move(entries);
    slot.index = index;
    slot.generation = generation;
    slot.live = true;
    slot.bornStep = _stepCount;
    _roots[index] = 1;
    slot.motion = motion;
    slot.kind = kind;
    slot.duration = std::max(0.0f, duration);
    // SetDelay can still follow, so this flag only makes Step look; AppliesAtOnce decides then.
    if (slot.duration <= 0.0 && motion != TweenMotion::Timeline) _pendingAtOnce = true;
    return slot;
}

bool TweenEngine::AppliesAtOnce(const TweenSlot& slot) const {
    return !slot.started && slot.motion != TweenMotion::Timeline && slot.duration <= 0.0 && slot.delay <= 0.0;
}

Tween TweenEngine::Handle(const TweenSlot& slot) { return Tween(*this, {slot.index, slot.generation}); }

// An id made for slot 3 at generation 0 stops matching once Retire raises the slot to 1, even
// after the slot is reused.
TweenSlot* TweenEngine::Find(TweenId id) {
    if (id.index >= _slots.size()) return nullptr;
    TweenSlot& slot = *_slots[id.index];
    return (slot.live && slot.generation == id.generation) ? &slot : nullptr;
}

const TweenSlot* TweenEngine::Find(TweenId id) const { return const_cast<TweenEngine*>(this)->Find(id); }

Sequence TweenEngine::CreateSequence() {
    TweenSlot& slot = Create(TweenMotion::Timeline, ValueKind::Float, 0.0f);
    slot.ease = Ease::Linear;
    return Sequence(Handle(slot));
}

void TweenEngine::Step(float deltaTime) {
    // While time stands still only a set-at-once (a lone tween of no duration, no delay) runs:
    // an alpha the game sets "at once" must change even while the time scale holds at 0.
    const bool timeStands = deltaTime <= 0.0f;
    if (timeStands && !_pendingAtOnce) return;
    // Cleared before the slots run, so a set-at-once made by a callback raises it again for the
    // next step.
    _pendingAtOnce = false;
    ++_stepCount;
    CallbackScope scope(*this);
    // Slots added by callbacks land past `count` or carry this step's stamp: they wait a step.
    const std::size_t count = _slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_roots[i]) continue;
        TweenSlot& slot = *_slots[i];
        // The birth stamp is needed besides `count` because a callback's new tween may reuse a
        // slot with a low index that this loop has yet to reach.
        if (!slot.live || slot.parent != TweenSlot::kNoParent || slot.bornStep == _stepCount) continue;
        if (!StillRunning(slot)) continue;
        if (timeStands) {
            if (!AppliesAtOnce(slot)) continue;
        } else {
            slot.position += deltaTime;
        }
        // A setter or callback may have killed the slot during Goto; the second check keeps its
        // onComplete from running then.
        if (Goto(slot, slot.position) && slot.live) Finish(slot);
    }
}

void TweenEngine::KillAll() {
    CallbackScope scope(*this);
    for (const auto& slot : _slots) {
        // Retiring a sequence also retires its children, so later slots may already be dead here.
        // No callback runs, so _slots cannot grow under the loop.
        if (slot->live) Retire(*slot);
    }
}

void TweenEngine::Kill(TweenId id, bool complete) {
    CallbackScope scope(*this);
    TweenSlot* slot = Find(id);
    if (slot == nullptr || !StillRunning(*slot)) return;
    if (!complete) {
        Retire(*slot);
        return;
    }
    // An endless tween completes the loop it is in.
    if (slot->loops < 0) slot->loops = slot->loop + 1;
    // Infinity lies past the delay and the remaining loops, so a tween that has not started reads
    // its start value first, and a sequence still fires the callbacks of each loop left.
    if (Goto(*slot, std::numeric_limits<double>::infinity()) && slot->live) Finish(*slot);
}

void TweenEngine::SetLoops(TweenId id, int count, LoopType type) {
    TweenSlot* slot = Find(id);
    if (slot == nullptr || slot->started) return;
    slot->loops = count < 0 ? -1 : std::max(1, count);
    slot->loopType = type;
}

void TweenEngine::AddToSequence(TweenId sequenceId, TweenId childId, double at) {
    TweenSlot* sequence = Find(sequenceId);
    TweenSlot* child = Find(childId);
    if (sequence == nullptr || child == nullptr || sequence == child) return;
    if (sequence->motion != TweenMotion::Timeline || sequence->started) return;
    if (child->parent != TweenSlot::kNoParent || child->started) return;
    at = std::max(0.0, at);
    child->parent = sequence->index;
    // From here on Step passes the child by and only the parent's Evaluate moves it.
    _roots[child->index] = 0;
    // An endless child counts one loop towards the timeline's length.
    const double span = child->delay + child->duration * std::max(1, child->loops);
    sequence->entries.push_back({at, span, childId, {}, -1});
    sequence->lastInsertAt = at;
    sequence->duration = std::max(sequence->duration, at + span);
}

void TweenEngine::AddCallback(TweenId sequenceId, std::function<void()> callback, double at) {
    TweenSlot* sequence = Find(sequenceId);
    if (sequence == nullptr || sequence->motion != TweenMotion::Timeline || sequence->started) return;
    at = std::max(0.0, at);
    sequence->entries.push_back({at, 0.0, {}, std::move(callback), -1});
    sequence->duration = std::max(sequence->duration, at);
}

void TweenEngine::AppendInterval(TweenId sequenceId, double seconds) {
    TweenSlot* sequence = Find(sequenceId);
    if (sequence == nullptr || sequence->motion != TweenMotion::Timeline || sequence->started) return;
    // No entry is made: the longer duration alone puts the next Append later, and an interval at
    // the end holds each loop open.
    sequence->duration += std::max(0.0, seconds);
}

bool TweenEngine::Goto(TweenSlot& slot, double position) {
    return slot.motion == TweenMotion::Timeline ? GotoSequence(slot, position) : GotoTweener(slot, position);
}

// With a delay of 0.5 and 3 Yoyo loops of 2 s, position 3 gives local 2.5, loop 1 and progress
// 0.25; loop 1 runs backwards, so 0.75 is applied. Once started, a position before the delay
// counts as local 0, which happens when an eased timeline swings back.
bool TweenEngine::GotoTweener(TweenSlot& slot, double position) {
    if (position < slot.delay && !slot.started) return false;
    if (!slot.started) StartTweener(slot);
    const double local = std::max(0.0, position - slot.delay);
    if (slot.duration <= 0.0 || (slot.loops >= 0 && local + kEndTolerance >= slot.duration * slot.loops)) {
        Apply(slot, EndProgress(slot));
        return true;
    }
    const double loops = std::floor(local / slot.duration);
    slot.loop = static_cast<int>(loops);
    const auto progress = static_cast<float>(local / slot.duration - loops);
    const bool backwards = slot.loopType == LoopType::Yoyo && slot.loop % 2 == 1;
    // Mirroring before the ease makes the way back retrace the same curve.
    Apply(slot, backwards ? 1.0f - progress : progress);
    return false;
}

// With a length of 2 and 3 loops, position 4.5 closes loops 0 and 1, then evaluates loop 2 at
// progress 0.25. Position 7 closes all three and returns true.
bool TweenEngine::GotoSequence(TweenSlot& sequence, double position) {
    const double local = position - sequence.delay;
    if (local < 0.0 && !sequence.started) return false;
    sequence.started = true;
    const double length = sequence.duration;
    // A timeline without length is evaluated once and ends, whatever its loop count.
    if (length <= 0.0) return Evaluate(sequence, 0.0);
    // INT_MAX - 1 leaves room for the + 1 below to fit in an int.
    const int lastLoop = sequence.loops < 0 ? INT_MAX - 1 : sequence.loops - 1;
    const double loopPosition = std::max(0.0, local) / length;
    const double reached = std::floor((std::max(0.0, local) + kEndTolerance) / length);
    const int targetLoop = static_cast<int>(std::min(reached, static_cast<double>(lastLoop) + 1.0));
    // Close every loop the time went past, so each callback fires once in each of them.
    while (sequence.loop < targetLoop) {
        if (!Evaluate(sequence, length)) return false;
        if (sequence.loop == lastLoop) return true;
        ++sequence.loop;
        RestartChildren(sequence);
    }
    const auto progress = static_cast<float>(loopPosition - sequence.loop);
    // The result is dropped on purpose: the end is reported by the loop above, and a sequence that
    // died in here must return false too, so that the caller does not finish it. The ease bends
    // only this partial pass, while closing passes go to the plain length.
    Evaluate(sequence, EaseValue(sequence.ease, progress) * length);
    return false;
}

// Entries run in the order they were added, not by time, so where two children act on one value
// the later added one has the last word.
bool TweenEngine::Evaluate(TweenSlot& sequence, double time) {
    // Entries are fixed once the sequence has started, so indices stay valid across callbacks.
    for (std::size_t i = 0; i < sequence.entries.size(); ++i) {
        SequenceEntry& entry = sequence.entries[i];
        if (entry.callback) {
            if (time < entry.at || entry.firedLoop == sequence.loop) continue;
            // Stamped before the call, so a callback that completes its own sequence is not fired
            // again in this loop.
            entry.firedLoop = sequence.loop;
            entry.callback();
            if (!StillRunning(sequence)) return false;
            continue;
        }
        TweenSlot* child = Find(entry.child);
        if (child == nullptr || !StillRunning(*child)) continue;
        const double childTime = time - entry.at;
        // Before its place in this loop a child stays put, unless an eased timeline swung back
        // past a start it had already reached.
        if (childTime < 0.0 && !child->reachedLoop) continue;
        child->reachedLoop = true;
        // A finished child is left alone, so it does not overwrite a later tween of the same
        // value. If the time swings back inside its span it moves again, but completedLoop keeps
        // its onComplete from running twice in the loop.
        if (childTime >= entry.span && child->completedLoop) continue;
        if (!Goto(*child, std::max(0.0, childTime)) || child->completedLoop) continue;
        // The child is marked, not finished: its slot must stay live for the next loop and is
        // retired with the sequence.
        child->completedLoop = true;
        if (child->onComplete) {
            child->onComplete();
            if (!StillRunning(sequence)) return false;
        }
    }
    return true;
}

void TweenEngine::RestartChildren(TweenSlot& sequence) {
    // Backwards, so the earliest child that touches a value leaves it at its start.
    for (auto entry = sequence.entries.rbegin(); entry != sequence.entries.rend(); ++entry) {
        if (entry->callback) continue;
        TweenSlot* child = Find(entry->child);
        if (child == nullptr) continue;
        child->completedLoop = false;
        child->reachedLoop = false;
        // With children going 0 to 1 and then 1 to 2 on one value, this order sets 1 and then 0;
        // forwards it would be left at 1. A child that never started has no recorded start to
        // return to. `started` stays set, so the start is not read again and a shake repeats its
        // waypoints.
        if (child->started && !child->LinkBroken()) Apply(*child, 0.0f);
    }
}

void TweenEngine::StartTweener(TweenSlot& slot) {
    slot.started = true;
    slot.start = slot.get();
    // Nothing has been applied yet, so the first relative step adds its whole change.
    slot.applied = NeutralValue(slot.kind);
    if (slot.motion == TweenMotion::Shake) {
        BuildShakePoints(*_random, static_cast<float>(slot.duration), glm::vec3(slot.target), slot.vibrato,
            slot.randomness, slot.fadeOut, slot.shakePoints);
    }
}

void TweenEngine::Apply(TweenSlot& slot, float t) {
    const float eased = EaseValue(slot.ease, t);
    switch (slot.motion) {
        case TweenMotion::To:
            if (slot.relative) {
                const glm::vec4 change = Interpolate(slot.kind, NeutralValue(slot.kind), slot.target, eased);
                // Only the part not yet applied is added. For a change of 10, eased values of 0.25
                // and then 0.5 give changes of 2.5 and 5, so each step adds 2.5 to whatever the
                // value is by then.
                const glm::vec4 step = Difference(slot.kind, slot.applied, change);
                slot.applied = change;
                slot.set(Combine(slot.kind, slot.get(), step));
            } else {
                slot.set(Interpolate(slot.kind, slot.start, slot.target, eased));
            }
            return;
        case TweenMotion::Punch: {
            // An ease may overshoot 0..1, while PunchFactor takes a progress within it.
            const float factor = PunchFactor(std::clamp(eased, 0.0f, 1.0f), static_cast<float>(slot.duration),
                slot.vibrato, slot.elasticity);
            slot.set(slot.start + slot.target * factor);
            return;
        }
        case TweenMotion::Shake: {
            const float progress = std::clamp(eased, 0.0f, 1.0f);
            glm::vec4 value = slot.start + glm::vec4(SampleShake(slot.shakePoints, progress), 0.0f);
            // The last point is not rounded, so a start of 0.3 comes back as 0.3 and not 0.
            if (slot.snapping && progress < 1.0f) value = glm::round(value);
            slot.set(value);
            return;
        }
        case TweenMotion::Timeline: return;
    }
}

float TweenEngine::EndProgress(const TweenSlot& slot) const {
    // Two Yoyo loops go out and back and end at the start, three end at the target. Without a
    // duration there is no way back, so the end value is set.
    const bool endsBackwards = slot.loopType == LoopType::Yoyo && slot.loops % 2 == 0 && slot.duration > 0.0;
    return endsBackwards ? 0.0f : 1.0f;
}

// This check has a side effect: a slot whose link is broken is retired here, children included,
// without onComplete.
bool TweenEngine::StillRunning(TweenSlot& slot) {
    if (!slot.live) return false;
    if (!slot.LinkBroken()) return true;
    Retire(slot);
    return false;
}

void TweenEngine::Retire(TweenSlot& slot) {
    if (!slot.live) return;
    slot.live = false;
    _roots[slot.index] = 0;
    // Raising the generation makes the existing handles inert at once, while the slot's storage
    // stays until Release.
    ++slot.generation;
    _retired.push_back(slot.index);
    for (const SequenceEntry& entry : slot.entries) {
        if (entry.callback) continue;
        if (TweenSlot* child = Find(entry.child)) Retire(*child);
    }
}

void TweenEngine::Finish(TweenSlot& slot) {
    // Retired first, so onComplete sees its own tween as inactive and killing it again does
    // nothing. The function itself stays valid because the open scope holds Release back.
    Retire(slot);
    if (slot.onComplete) slot.onComplete();
}

// Drops the captured state and the life token now instead of when the slot is next used; clear()
// keeps the vectors' capacity.
void TweenEngine::Release(TweenSlot& slot) {
    slot.get = nullptr;
    slot.set = nullptr;
    slot.onComplete = nullptr;
    slot.link.reset();
    slot.linked = false;
    slot.entries.clear();
    slot.shakePoints.clear();
    _free.push_back(slot.index);
}

}  // namespace plunge
