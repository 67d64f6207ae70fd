/*
 * Turns haptic requests into rumble on a game controller that is opened when first needed.
 * OnPrepare returns at once when a controller is already held, so Play and Replug can call it
 * every time. If the subsystem did not start, no controller is ever opened and Play does nothing.
 */
#include "engine/platform/sdl/SdlRumble.h"

#include "engine/haptics/RumblePattern.h"

#include <SDL.h>

namespace plunge {

SdlRumble::SdlRumble(Trace& trace) : Haptics(trace), _subsystem(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlRumble::~SdlRumble() {
    // The controller has to be closed before its subsystem quits.
    OnRelease();
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumble::OnPrepare() {
    if (!_subsystem || _controller != nullptr) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr) continue;
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
            _controller = controller;
            return;
        }
        SDL_GameControllerClose(controller);
    }
}

void SdlRumble::OnRelease() {
    if (_controller == nullptr) return;
    SDL_GameControllerClose(_controller);
    _controller = nullptr;
}

void SdlRumble::Replug() {
    // A detached controller is closed first, or OnPrepare would see it as still held and look no
    // further; an attached one is kept.
    if (_controller != nullptr && SDL_GameControllerGetAttached(_controller) == SDL_FALSE) OnRelease();
    OnPrepare();
}

void SdlRumble::Play(HapticKind kind) {
    OnPrepare();
    if (_controller == nullptr) return;
    const RumblePattern pattern = RumblePattern::For(kind).Scaled(Strength());
    SDL_GameControllerRumble(_controller, pattern.lowFrequency, pattern.highFrequency, pattern.milliseconds);
}

}  // namespace plunge
