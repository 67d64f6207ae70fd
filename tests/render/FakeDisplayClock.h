#pragma once

#include "engine/time/FrameClock.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

namespace plunge::test {

// A 144 Hz display for a window loop: each read of the clock is one display frame later. At
// chosen times it does what a player would: pushes SDL events, edits a file. After a minute of
// display time it asks the window to close, so a loop that never leaves fails instead of hanging.
class FakeDisplayClock final : public FrameClock {
public:
    struct Cue {
        double seconds;
        std::function<void()> action;
    };

    explicit FakeDisplayClock(std::vector<Cue> cues) : _cues(std::move(cues)) {}

    std::chrono::nanoseconds Now() override {
        const std::chrono::nanoseconds now(_reads * 1'000'000'000LL / kHertz);
        ++_reads;
        for (Cue& cue : _cues) {
            if (!cue.action || std::chrono::duration<double>(now).count() < cue.seconds) continue;
            cue.action();
            cue.action = nullptr;  // done
        }
        if (_reads == kMostReads) {
            ADD_FAILURE() << "the window loop never left";
            Push(Quit());
        }
        return now;
    }

    static std::function<void()> Push(SDL_Event event) {
        return [event]() mutable { SDL_PushEvent(&event); };
    }
    static SDL_Event Quit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        return event;
    }
    // A left button press or release at (x, y) in window points; `which` is the mouse's id.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        return event;
    }

private:
    static constexpr long long kHertz = 144;
    static constexpr long long kMostReads = kHertz * 60;

    std::vector<Cue> _cues;
    long long _reads = 0;
};

}  // namespace plunge::test
