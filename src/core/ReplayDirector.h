#pragma once

namespace plunge {

// What the screens ask of recorded dives; the app, which owns the recordings and the worlds that
// play them, does it. Bound in the container: the window game binds its own, headless runs a twin
// that records the calls.
class ReplayDirector {
public:
    virtual ~ReplayDirector() = default;

    // Whether an attempt has been recorded that PlayLastDive can show.
    virtual bool HasLastDive() const = 0;
    // The result screen's "Replay": the last dive again, in place of the main world.
    virtual void PlayLastDive() = 0;
    // The lobby's "Show me": the stage's clearing dive plays as the ghost.
    virtual void ShowClearingDive(int stage) = 0;
    // The result screen's Share: the last dive handed out as the platform can (a GIF, a link).
    virtual void ShareLastDive() = 0;
};

}  // namespace plunge
