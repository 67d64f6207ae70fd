/*
 * Translates SDL events into calls on the handlers, any of which may be empty. Pump drains SDL's
 * queue into Handle, which sorts events into window changes, keys and pointers. Mouse and touches
 * share one path: Press claims an entry in _slots, Drag and Release find it again by pointer id,
 * and Emit reports its index. Measure keeps the sizes that ScreenPoint converts with, so it must
 * run again whenever the window's size changes.
 */
#include "engine/platform/sdl/SdlWindowEvents.h"

#include "engine/render/Letterbox.h"

#include <SDL.h>

namespace plunge {

SdlWindowEvents::SdlWindowEvents(SDL_Window* window, glm::vec2 screenSize, Handlers handlers, Options options)
    : _window(window), _screenSize(screenSize), _handlers(std::move(handlers)), _options(options) {
    Measure();
}

// Both sizes are needed: mouse positions come in window units, while the view is fitted in
// drawable pixels, and the two differ on a high-DPI screen.
void SdlWindowEvents::Measure() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    _windowSize = glm::vec2(width, height);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(_window, &drawableWidth, &drawableHeight);
    _viewport = Letterbox::Fit(drawableWidth, drawableHeight);
}

glm::vec2 SdlWindowEvents::ScreenPoint(glm::vec2 windowPoint) const {
    return Letterbox::ScreenPoint(_viewport, windowPoint, _windowSize, _screenSize);
}

// The timed wait yields zero when no event came, so its event is handled only if one arrived; the
// loop then takes whatever else is queued without waiting.
void SdlWindowEvents::Pump() {
    SDL_Event event;
    // In the background or minimised a swap may not wait for the display: waiting here instead
    // keeps the paused loop from spinning.
    if (_paused && _options.waitWhilePaused && SDL_WaitEventTimeout(&event, kPausedWaitMilliseconds) != 0) Handle(event);
    while (SDL_PollEvent(&event) != 0) Handle(event);
}

void SdlWindowEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        if (_handlers.quit) _handlers.quit();
        break;
    case SDL_WINDOWEVENT: OnWindowEvent(event.window.event); break;
    case SDL_KEYDOWN:
        // A held key sends repeats; dropping them makes one press act once.
        if (event.key.repeat != 0) break;
        if (event.key.keysym.sym == SDLK_ESCAPE && _handlers.quit) _handlers.quit();
        if (!_handlers.key) break;
        if (event.key.keysym.sym == SDLK_PAGEUP) _handlers.key(WindowKey::StageNext);
        if (event.key.keysym.sym == SDLK_PAGEDOWN) _handlers.key(WindowKey::StagePrevious);
        if (event.key.keysym.sym == SDLK_r) _handlers.key(WindowKey::Reload);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            // Captured while held, so a release outside the window still arrives.
            SDL_CaptureMouse(SDL_TRUE);
            Press(kMouse, ScreenPoint({event.button.x, event.button.y}));
        } else {
            SDL_CaptureMouse(SDL_FALSE);
            Release(kMouse, ScreenPoint({event.button.x, event.button.y}));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // Motion with no button held arrives here too; Drag ignores it, because the mouse then has
        // no slot.
        Drag(kMouse, ScreenPoint({event.motion.x, event.motion.y}));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        // SDL gives touch positions as fractions of the window: (0.5, 0.25) in a 540 by 960 window
        // becomes (270, 240).
        const glm::vec2 position = ScreenPoint(glm::vec2(event.tfinger.x, event.tfinger.y) * _windowSize);
        const std::int64_t pointer = event.tfinger.fingerId;
        if (event.type == SDL_FINGERDOWN) Press(pointer, position);
        if (event.type == SDL_FINGERMOTION) Drag(pointer, position);
        if (event.type == SDL_FINGERUP) Release(pointer, position);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        if (_handlers.controllersChanged) _handlers.controllersChanged();
        break;
    default: break;
    }
}

void SdlWindowEvents::OnWindowEvent(std::uint8_t what) {
    switch (what) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: Measure(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: Leave(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: Return(); break;
    default: break;
    }
}

// The whole table is searched for the pointer first, so a repeated press cannot claim a second
// slot. With slots 0 and 1 held, releasing 0 lets the next press take index 0 again. When all ten
// are held a press is dropped, and its later moves and release find no slot and are ignored too.
void SdlWindowEvents::Press(std::int64_t pointer, glm::vec2 position) {
    for (std::size_t index = 0; index < kSlots; ++index) {
        Slot& slot = _slots[index];
        if (slot.held && slot.pointer == pointer) return;  // already down
    }
    for (std::size_t index = 0; index < kSlots; ++index) {
        Slot& slot = _slots[index];
        if (slot.held) continue;
        slot = {true, pointer, position};
        Emit(WindowFinger::Kind::Down, static_cast<int>(index), position);
        return;
    }
}

void SdlWindowEvents::Drag(std::int64_t pointer, glm::vec2 position) {
    for (std::size_t index = 0; index < kSlots; ++index) {
        Slot& slot = _slots[index];
        if (!slot.held || slot.pointer != pointer) continue;
        slot.position = position;
        Emit(WindowFinger::Kind::Move, static_cast<int>(index), position);
    }
}

void SdlWindowEvents::Release(std::int64_t pointer, glm::vec2 position) {
    for (std::size_t index = 0; index < kSlots; ++index) {
        Slot& slot = _slots[index];
        if (!slot.held || slot.pointer != pointer) continue;
        slot.held = false;
        Emit(WindowFinger::Kind::Up, static_cast<int>(index), position);
    }
}

// One departure can bring several window events, such as minimising together with losing focus;
// _paused lets only the first reach the pause handler. Freeing the slots also means that a release
// arriving later finds nothing and is not reported twice.
void SdlWindowEvents::Leave() {
    for (std::size_t index = 0; index < kSlots; ++index) {
        Slot& slot = _slots[index];
        if (!slot.held) continue;
        slot.held = false;
        Emit(WindowFinger::Kind::Up, static_cast<int>(index), slot.position);
    }
    // The mouse button may still be down, so the capture begun at its press is ended here.
    SDL_CaptureMouse(SDL_FALSE);
    if (_paused) return;
    _paused = true;
    if (_handlers.pause) _handlers.pause(true);
}

// Reports the resume once, however many events announce it. Holds that Leave ended do not come
// back: a pointer has to press again before its moves count.
void SdlWindowEvents::Return() {
    if (!_paused) return;
    _paused = false;
    if (_handlers.pause) _handlers.pause(false);
}

void SdlWindowEvents::Emit(WindowFinger::Kind kind, int index, glm::vec2 position) const {
    if (_handlers.finger) _handlers.finger({kind, index, position});
}

}  // namespace plunge
