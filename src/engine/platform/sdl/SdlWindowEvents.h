#pragma once

#include "engine/render/Renderer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <utility>

struct SDL_Window;
union SDL_Event;

namespace plunge {

// A press, drag or release of the mouse's left button or of a touch finger, in the game's screen
// pixels (origin bottom left). `index` is the finger's slot, the lowest free one when it went down.
struct WindowFinger {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int index = 0;
    glm::vec2 position{0.0f};
};

// The keys the window listens to beyond Esc: the designer control's.
enum class WindowKey { StagePrevious, StageNext, Reload };

// Turns a window's SDL events into what the game hears: fingers in screen pixels through the
// letterboxed 9:16 view, the application pause on focus loss, minimising or hiding, leaving on Esc or
// close, and controllers plugged in or out. One touch is one finger: SDL's copies of touches
// as mouse events, and of the mouse as touches, are dropped.
class SdlWindowEvents {
public:
    struct Handlers {
        std::function<void(const WindowFinger&)> finger;
        std::function<void(bool paused)> pause;
        std::function<void()> quit;
        std::function<void(WindowKey)> key;
        std::function<void()> controllersChanged;
    };

    struct Options {
        // While paused, Pump first waits a display frame's time for an event (a desktop window in
        // the background may not wait at its swap); a page's display frames pace it already.
        bool waitWhilePaused = true;
    };

    // `screenSize`: the game's screen in pixels, what finger positions are given in.
    SdlWindowEvents(SDL_Window* window, glm::vec2 screenSize, Handlers handlers, Options options);
    SdlWindowEvents(SDL_Window* window, glm::vec2 screenSize, Handlers handlers)
        : SdlWindowEvents(window, screenSize, std::move(handlers), Options{}) {}

    // Handles every event waiting; call once a display frame.
    void Pump();
    void Handle(const SDL_Event& event);
    // Where the view goes in the drawable; follows the window's size.
    const DrawViewport& Viewport() const { return _viewport; }

private:
    static constexpr std::size_t kSlots = 10;
    static constexpr int kPausedWaitMilliseconds = 16;
    static constexpr std::int64_t kMouse = -1;  // the slot key of the mouse; touches use SDL's finger id
    struct Slot {
        bool held = false;
        std::int64_t pointer = 0;
        glm::vec2 position{0.0f};
    };

    void Measure();
    glm::vec2 ScreenPoint(glm::vec2 windowPoint) const;
    void Press(std::int64_t pointer, glm::vec2 position);
    void Drag(std::int64_t pointer, glm::vec2 position);
    void Release(std::int64_t pointer, glm::vec2 position);
    // Focus lost, minimised or hidden (a page in the background): every hold ends where it was,
    // then the game pauses.
    void Leave();
    void Return();
    void OnWindowEvent(std::uint8_t what);
    void Emit(WindowFinger::Kind kind, int index, glm::vec2 position) const;

    SDL_Window* _window;
    glm::vec2 _screenSize;
    Handlers _handlers;
    Options _options;
    DrawViewport _viewport;
    glm::vec2 _windowSize{1.0f};
    std::array<Slot, kSlots> _slots{};
    bool _paused = false;
};

}  // namespace plunge
