/*
 * Feeds a script's commands into a running World, frame by frame. BeforeFrame walks the commands
 * in order, stops at the first one not yet due, and hands the due ones to Apply, which queues
 * finger input or acts on the world directly. Beside it, the trace listener notes the frame of the
 * event a `when` awaits, and BeforeFrame reads that frame on a later pass. Once Apply sets an
 * error, no further command runs and the script never completes.
 */
#include "app/ScriptPlayer.h"

#include "app/TraceMatch.h"
#include "engine/input/ElementLocator.h"
#include "engine/text/Quoted.h"
#include "engine/world/World.h"
#include "stages/StageManager.h"

#include <algorithm>

namespace plunge {

ScriptPlayer::ScriptPlayer(World& world, const Script& script) : _world(world), _script(script) {
    _listener = _world.GetTrace().AddListener([this](const TraceEvent& event) { OnEvent(event); });
}

// The listener captures `this`, so it must go before the player does, and the World must still
// exist here.
ScriptPlayer::~ScriptPlayer() { _world.GetTrace().RemoveListener(_listener); }

bool ScriptPlayer::WaitingForEvent() const {
    return _next < _script.commands.size() && _script.commands[_next].timing == ScriptCommand::Timing::When &&
           !_eventFrame;
}

// Only the first match counts: once _eventFrame is set, WaitingForEvent is false until BeforeFrame
// has taken the command.
void ScriptPlayer::OnEvent(const TraceEvent& event) {
    if (!WaitingForEvent()) return;
    const ScriptCommand& when = _script.commands[_next];
    if (TraceMatch::Matches(event, when.eventKind, when.eventValue)) _eventFrame = event.frame;
}

// With _clock at 60, `after` 30 frames gives 90, `at` frame 50 gives 60 and `at` 100 gives 100.
// The `when` case reads _eventFrame, so the caller must rule out WaitingForEvent first.
long long ScriptPlayer::DueFrame(const ScriptCommand& command) const {
    switch (command.timing) {
        case ScriptCommand::Timing::After:
            return _clock + command.frames;
        case ScriptCommand::Timing::When:
            return *_eventFrame;
        default:
            // An `at` overtaken by a late `when` runs as soon as it can.
            return std::max(_clock, command.frames);
    }
}

void ScriptPlayer::BeforeFrame(long long frame) {
    if (_complete || Failed()) return;
    // Queued ahead of this frame's commands, so another tap due now presses only after the last
    // one was lifted.
    if (_tapRelease) {
        _world.Fingers().QueueUp(*_tapRelease);
        _tapRelease.reset();
    }
    while (_next < _script.commands.size() && !_endFrame) {
        const ScriptCommand& command = _script.commands[_next];
        if (WaitingForEvent()) return;
        const long long due = DueFrame(command);
        if (due > frame) return;
        _clock = due;
        // Cleared before Apply, not after it: Apply may itself record the event the next `when`
        // awaits, and that frame must survive.
        _eventFrame.reset();
        // Moved on first, so a `when` right after this command hears what its action causes.
        ++_next;
        if (command.timing == ScriptCommand::Timing::End) _endFrame = due;
        Apply(command);
        if (Failed()) return;
    }
    // For a script without `end`: a last command at frame 120 ends the run at 180.
    if (!_endFrame && _next == _script.commands.size()) _endFrame = _clock + kTailFrames;
}

void ScriptPlayer::AfterFrame(long long frame) {
    if (_endFrame && frame >= *_endFrame && !Failed()) _complete = true;
}

void ScriptPlayer::Apply(const ScriptCommand& command) {
    FingerSource& fingers = _world.Fingers();
    switch (command.action) {
        case ScriptCommand::Action::Down:
            _fingerPosition = command.position;
            fingers.QueueDown(_fingerPosition);
            break;
        case ScriptCommand::Action::Move:
            _fingerPosition = command.position;
            fingers.QueueMove(_fingerPosition);
            break;
        case ScriptCommand::Action::Up:
            fingers.QueueUp(_fingerPosition);
            break;
        case ScriptCommand::Action::Tap: {
            const ElementLocator* elements = _world.Elements();
            const auto centre = elements != nullptr ? elements->ShownElementCenter(command.element) : std::nullopt;
            if (!centre) {
                _error = _script.Where(command.line) + ": tap " + Quoted(command.element) + ": no such element is shown";
                return;
            }
            fingers.QueueDown(*centre);
            _tapRelease = *centre;
            break;
        }
        case ScriptCommand::Action::Pause:
            _world.Pause();
            break;
        case ScriptCommand::Action::Resume:
            _world.Resume();
            break;
        case ScriptCommand::Action::Stage: {
            StageManager* stages = _world.GetContainer().TryResolve<StageManager>();
            if (stages == nullptr) {
                _error = _script.Where(command.line) + ": stage: this scene has no stages";
                return;
            }
            stages->CustomStage().SetValue(command.stage);
            break;
        }
        case ScriptCommand::Action::None:
            break;
    }
}

}  // namespace plunge
