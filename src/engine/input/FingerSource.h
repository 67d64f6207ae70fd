#pragma once

#include "engine/reactive/Subject.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace plunge {

// One finger (or the mouse) as the game sees it. Screen pixels, origin at the bottom left.
struct Finger {
    int index = 0;
    glm::vec2 screenPosition{0.0f};
    glm::vec2 startScreenPosition{0.0f};
    // Whether the finger went down over an active raycast target of the interface.
    bool startedOverGui = false;
    // Whether the finger is over one now.
    bool isOverGui = false;
};

// Global finger events. A backend (desktop window, headless script) queues raw events in the
// platform step; they are delivered in the finger step of the frame, each with the
// over-the-interface test made against the interface as it is at that moment.
class FingerSource {
public:
    // Room up front, so the first touches of play grow nothing.
    FingerSource() {
        _queue.reserve(kEventsReserved);
        _delivering.reserve(kEventsReserved);
        _tracks.reserve(kFingersReserved);
    }

    Subject<Finger> onFingerDown;
    Subject<Finger> onFingerMove;
    Subject<Finger> onFingerUp;

    void QueueDown(glm::vec2 screenPosition, int index = 0) { _queue.push_back({Kind::Down, index, screenPosition}); }
    void QueueMove(glm::vec2 screenPosition, int index = 0) { _queue.push_back({Kind::Move, index, screenPosition}); }
    void QueueUp(glm::vec2 screenPosition, int index = 0) { _queue.push_back({Kind::Up, index, screenPosition}); }

    // Says whether a screen point is over an active raycast target; the interface sets it.
    void SetHitTest(std::function<bool(glm::vec2)> hitTest) { _hitTest = std::move(hitTest); }
    bool IsOverInterface(glm::vec2 screenPosition) const { return _hitTest && _hitTest(screenPosition); }

    bool IsDown(int index = 0) const;
    // The finger step: delivers every queued event in order.
    void Dispatch();

private:
    enum class Kind { Down, Move, Up };
    struct Raw {
        Kind kind;
        int index;
        glm::vec2 position;
    };
    struct Track {
        Finger finger;
        bool down = false;
    };

    static constexpr std::size_t kEventsReserved = 32;
    static constexpr std::size_t kFingersReserved = 10;

    Track& TrackOf(int index);

    std::vector<Raw> _queue;
    std::vector<Raw> _delivering;
    std::vector<Track> _tracks;
    std::function<bool(glm::vec2)> _hitTest;
};

}  // namespace plunge
