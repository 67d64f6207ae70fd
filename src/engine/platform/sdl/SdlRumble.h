#pragma once

#include "engine/haptics/Haptics.h"

struct _SDL_GameController;

namespace plunge {

// Haptics as rumble on the first game controller that offers it (RumblePattern per kind);
// without one, requests are traced and nothing is felt. Holds SDL's controller subsystem for
// its lifetime; Prepare opens the controller, Release closes it, a request opens it again.
class SdlRumble : public Haptics {
public:
    explicit SdlRumble(Trace& trace);
    ~SdlRumble() override;

    // True while a controller that rumbles is open.
    bool HasController() const { return _controller != nullptr; }
    // A controller was plugged in or out: drops one that is gone and opens the first that rumbles.
    void Replug();

protected:
    void Play(HapticKind kind) override;
    void OnPrepare() override;
    void OnRelease() override;

private:
    bool _subsystem = false;
    _SDL_GameController* _controller = nullptr;
};

}  // namespace plunge
