#pragma once

#include "app/Script.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace plunge {

class World;
struct TraceEvent;

// Plays a script into a World on the script clock: frame n of the run is n/60 s since start,
// whether or not the application is paused. Call BeforeFrame(n) before running frame n (1, 2,
// ...), then AfterFrame(n). Construct it before World::Boot so a first `when` hears the boot.
class ScriptPlayer {
public:
    // Frames the run goes on after the last command of a script without `end`.
    static constexpr long long kTailFrames = Script::kFramesPerSecond;

    ScriptPlayer(World& world, const Script& script);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Applies every command due by frame `frame`: fingers are queued for that frame.
    void BeforeFrame(long long frame);
    // After frame `frame` ran: notes whether the script has come to its end.
    void AfterFrame(long long frame);

    bool Complete() const { return _complete; }
    // A command that failed while running (a tap of an element that is not shown).
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

private:
    void OnEvent(const TraceEvent& event);
    bool WaitingForEvent() const;
    // The frame a command is due, counted from `_clock` as its timing says.
    long long DueFrame(const ScriptCommand& command) const;
    void Apply(const ScriptCommand& command);

    World& _world;
    const Script& _script;
    int _listener = 0;
    std::size_t _next = 0;
    // The time of the previous command in frames: `after` counts from it.
    long long _clock = 0;
    std::optional<long long> _eventFrame;  // when the awaited event was recorded
    std::optional<long long> _endFrame;
    glm::vec2 _fingerPosition{0.0f};  // `up` lifts the finger where it last was
    std::optional<glm::vec2> _tapRelease;  // a tap lifts its finger in the next frame
    bool _complete = false;
    std::string _error;
};

}  // namespace plunge
