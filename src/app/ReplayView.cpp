/*
 * Plays a finished dive a second time for showing, at a pace of its own. The constructor first
 * runs the whole dive up to its entry in a throwaway world, so the entry's frame and place are
 * known before the shown world takes its first step. Step then advances the shown world by
 * fractions of a frame, keeping its two newest pictures. Collect blends those two, refits them to
 * the screen and, once the entry has been played, swaps the dive's camera for the orbit's.
 */
#include "app/ReplayView.h"

#include "app/ReplayPace.h"
#include "core/GameManager.h"
#include "diver/Player.h"
#include "engine/render/FrameInterpolation.h"
#include "engine/world/World.h"

namespace plunge {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// The replay's own screens are left out (its result would read as the player's); a label at the
// top says what this is, on a plate that keeps it legible over any sky, in the reference layout.
constexpr glm::vec2 kReference{1080.0f, 1920.0f};
constexpr glm::vec2 kPlateSize{420.0f, 130.0f};
constexpr float kPlateFromTop = 200.0f;
constexpr glm::vec4 kPlateColor{0.03f, 0.08f, 0.2f, 0.7f};
constexpr float kLabelPixels = 72.0f;

// Sizes scale with the screen's height alone. At 960 pixels high the scale is 0.5, so the plate is
// 210 by 65 and its centre lies 100 below the top edge: kPlateFromTop measures to the centre, not
// to the plate's edge.
void AddLabel(DrawFrame& frame) {
    const float scale = static_cast<float>(frame.screen.y) / kReference.y;
    const glm::vec2 size = kPlateSize * scale;
    const glm::vec2 min{(static_cast<float>(frame.screen.x) - size.x) * 0.5f,
                        static_cast<float>(frame.screen.y) - (kPlateFromTop * scale) - size.y * 0.5f};
    DrawUiElement plate;
    plate.rect = UiRect{min, size};
    plate.color = kPlateColor;
    frame.interface.push_back(plate);
    DrawUiElement label = plate;
    label.kind = DrawUiElement::Kind::Text;
    label.color = glm::vec4(1.0f);
    label.text = "REPLAY";
    label.fontPixels = kLabelPixels * scale;
    label.font = DrawFont::Display;
    frame.interface.push_back(label);
}

}  // namespace

ReplayView::ReplayView(const GameSession::Inputs& inputs, const Replay& dive, const LookTable& looks,
                       bool reducedMotion)
    : _reducedMotion(reducedMotion), _dive(inputs, dive), _source(_dive.GetWorld(), _dive.Session().Scene(), looks) {
    // Both pictures start out equal, so a Collect before the first Step has a full pair to blend.
    FindEntry(inputs, dive);
    _source.Collect(_current);
    _previous = _current;
}

ReplayView::~ReplayView() = default;

void ReplayView::FindEntry(const GameSession::Inputs& inputs, const Replay& dive) {
    ReplayWorld probe(inputs, dive);
    bool entered = false;
    const int heard = probe.GetWorld().GetTrace().AddListener([&entered](const TraceEvent& event) {
        if (event.kind == "entry") entered = true;
    });
    while (!entered && !probe.Finished()) probe.Step();
    // The listener writes to a local by reference, so it has to go before this method returns.
    probe.GetWorld().GetTrace().RemoveListener(heard);
    // Without an entry _entryFrame stays empty, which keeps the pace at 1 and the orbit unmade.
    if (!entered) return;
    _entryFrame = probe.Frame();
    if (const Player* diver = probe.GetWorld().GetContainer().Resolve<GameManager>().ActivePlayer()) {
        _splash = diver->DisplayTrasform().Position();
    }
}

std::optional<double> ReplayView::SinceEntry() const {
    if (!_entryFrame) return std::nullopt;
    // With the entry at frame 90 and frame 60 showing, this gives (60 - 90) / 60 = -0.5 s.
    return (Shown() - static_cast<double>(*_entryFrame)) * kFrameSeconds;
}

void ReplayView::Step() {
    const std::optional<double> since = SinceEntry();
    _timeScale = since ? ReplayPace::TimeScale(*since) : 1.0f;
    if (_dive.Finished()) {
        ++_held;
        _between = 0.0;
    } else {
        // A scale of 0.25 needs four calls for each frame of the dive; the remainder stays in
        // _between as the blend position.
        _between += _timeScale;
        while (_between >= 1.0 && !_dive.Finished()) {
            _between -= 1.0;
            // The newest picture becomes the previous one without a copy, and Collect refills the
            // other.
            std::swap(_previous, _current);
            _dive.Step();
            _source.Collect(_current);
            // The orbit is made once, starting from the dive's own camera in the entry's picture.
            if (!_orbit && _entryFrame && _dive.Frame() >= *_entryFrame) {
                _orbit.emplace(_splash, _current.camera.position, _reducedMotion);
            }
        }
    }
    // Counts calls, not dive frames, so the orbit keeps its speed while the dive is slowed and
    // goes on through the hold.
    if (_orbit) ++_shownSinceEntry;
}

void ReplayView::Collect(DrawFrame& frame, glm::ivec2 screen) {
    InterpolateFrame(_previous, _current, static_cast<float>(_between), frame);
    // The same field of view across the main screen's shape: a perspective's x scale is its y
    // scale over the aspect.
    frame.screen = glm::max(screen, glm::ivec2(1));
    frame.camera.aspect = static_cast<float>(frame.screen.x) / static_cast<float>(frame.screen.y);
    frame.camera.projection[0][0] = frame.camera.projection[1][1] / frame.camera.aspect;
    frame.interface.clear();
    AddLabel(frame);
    if (!_orbit) return;
    const double seconds = static_cast<double>(_shownSinceEntry) * kFrameSeconds;
    // View and position change together, so both describe the same eye.
    frame.camera.view = _orbit->View(seconds);
    frame.camera.position = _orbit->Eye(seconds);
}

}  // namespace plunge
