#pragma once

#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace plunge {

// What a tween does with its value over time.
enum class TweenMotion {
    To,     // from its start (or by a relative change) to a target
    Punch,  // a decaying swing around the start along the target vector
    Shake,  // random waypoints within the target strength around the start
    Timeline,  // a sequence of children and callbacks
};

// A tween or a callback on a sequence's timeline.
struct SequenceEntry {
    double at = 0.0;
    double span = 0.0;
    TweenId child;
    std::function<void()> callback;  // set for a callback entry
    int firedLoop = -1;
};

// One pooled tween. Released slots keep their vectors' capacity for the next tween.
struct TweenSlot {
    static constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool live = false;
    std::uint64_t bornStep = 0;
    std::uint32_t parent = kNoParent;

    TweenMotion motion = TweenMotion::To;
    Ease ease = Ease::OutQuad;
    double delay = 0.0;
    double duration = 0.0;  // of one loop; a sequence's timeline length
    int loops = 1;          // -1: without end
    LoopType loopType = LoopType::Restart;
    double position = 0.0;  // scaled seconds since the first step, delay included
    bool started = false;
    bool completedLoop = false;  // a sequence child that reached its end in this loop
    bool reachedLoop = false;    // a sequence child whose start the timeline passed in this loop
    int loop = 0;                // the sequence's current loop
    bool linked = false;
    std::shared_ptr<LifeToken> link;
    std::function<void()> onComplete;

    ValueKind kind = ValueKind::Float;
    bool relative = false;
    // Room for the getters and setters the engine's tweens bind (a reference or two).
    static constexpr std::size_t kBindingCapacity = 32;
    InlineFunction<glm::vec4(), kBindingCapacity> get;
    InlineFunction<void(glm::vec4), kBindingCapacity> set;
    glm::vec4 target{0.0f};   // end value, relative change, punch vector or shake strength
    glm::vec4 start{0.0f};
    glm::vec4 applied{0.0f};  // the change a relative tween has applied so far
    int vibrato = 0;
    float elasticity = 0.0f;
    float randomness = 0.0f;
    bool snapping = false;
    bool fadeOut = false;
    std::vector<glm::vec3> shakePoints;

    std::vector<SequenceEntry> entries;
    double lastInsertAt = 0.0;

    bool LinkBroken() const {
        if (!linked) return false;
        return !link || link->destroyed;
    }
};

}  // namespace plunge
