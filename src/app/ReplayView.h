#pragma once

#include "app/GameFrameSource.h"
#include "app/GameSession.h"
#include "app/ReplayOrbit.h"
#include "app/ReplayWorld.h"
#include "engine/render/DrawFrame.h"

#include <optional>

namespace plunge {

class LookTable;
struct Replay;

// The result screen's Replay: the last dive again in a world of its own, shown in place of the
// main world. It slows around the entry (ReplayPace) and after the entry its eye circles the
// splash (ReplayOrbit, still with reduced motion). Stepped once for each of the main world's
// logic frames; the dive's own frames come as the pace allows and are shown blended between.
class ReplayView {
public:
    // Shown after the dive's end before the view closes by itself.
    static constexpr int kHoldFrames = 45;

    // `inputs` and `looks` must outlive the view.
    ReplayView(const GameSession::Inputs& inputs, const Replay& dive, const LookTable& looks, bool reducedMotion);
    ~ReplayView();
    ReplayView(const ReplayView&) = delete;
    ReplayView& operator=(const ReplayView&) = delete;

    // One main logic frame of showing.
    void Step();
    // The dive's picture now, laid out for `screen` (the main world's) whatever the dive's world
    // was; after the entry its camera is the orbit's.
    void Collect(DrawFrame& frame, glm::ivec2 screen);
    // The dive has ended and been held a moment.
    bool Done() const { return _held >= kHoldFrames; }
    // The pace the dive plays at now.
    float TimeScale() const { return _timeScale; }
    // Seconds of the dive since its entry, shown time (negative before); none without an entry.
    std::optional<double> SinceEntry() const;
    // The orbit once the entry has been shown.
    const std::optional<ReplayOrbit>& Orbit() const { return _orbit; }

    ReplayWorld& Dive() { return _dive; }

private:
    // The dive's frame of its entry and where the splash is: played once beforehand, so the
    // slow motion can begin before the entry is reached.
    void FindEntry(const GameSession::Inputs& inputs, const Replay& dive);
    double Shown() const { return static_cast<double>(_dive.Frame()) + _between; }

    bool _reducedMotion;
    ReplayWorld _dive;
    GameFrameSource _source;
    std::optional<long long> _entryFrame;
    glm::vec3 _splash{0.0f};
    float _timeScale = 1.0f;
    double _between = 0.0;     // how far towards the dive's next frame the showing is, 0..1
    int _shownSinceEntry = 0;  // main frames shown since the entry
    int _held = 0;
    std::optional<ReplayOrbit> _orbit;
    DrawFrame _previous;
    DrawFrame _current;
};

}  // namespace plunge
