#pragma once

#include "app/GameSession.h"
#include "app/ReplayWorld.h"
#include "app/WorldCollector.h"
#include "engine/render/DrawFrame.h"

namespace plunge {

class LookTable;
struct Replay;

// The ghost beside the player's attempt: a recorded dive in a world of its own, started at the
// player's first press and then played one logic frame for each of the main world's, drawn as a
// pale see-through figure (no shadow) through to its verdict, after which it fades out.
class GhostRun {
public:
    static constexpr float kAlpha = 0.42f;
    static constexpr int kFadeFrames = 30;
    // The figure's solids, its hair included, with room to spare.
    static constexpr std::size_t kParts = 32;

    // `inputs` and `looks` must outlive the run.
    GhostRun(const GameSession::Inputs& inputs, const Replay& dive, const LookTable& looks);
    ~GhostRun();
    GhostRun(const GhostRun&) = delete;
    GhostRun& operator=(const GhostRun&) = delete;

    // The player's first press came in the main frame just played: the ghost presses now too.
    void Start() { _started = true; }
    bool Started() const { return _started; }
    // After each main logic frame: once started, one logic frame of the ghost's, until it has faded.
    void Step();
    // How see-through the figure is now; 0 once faded.
    float Alpha() const;
    bool Faded() const { return _fadeFrames >= kFadeFrames; }
    // The figure into `frame`'s ghosts, from its press until it has faded.
    void Collect(DrawFrame& frame);

    ReplayWorld& Dive() { return _dive; }

private:
    const LookTable& _looks;
    ReplayWorld _dive;
    WorldCollector _collector;
    int _listener = 0;
    bool _started = false;
    bool _verdict = false;
    int _fadeFrames = 0;  // frames played since the verdict
};

}  // namespace plunge
