#include "app/WebRunner.h"

#include "app/TraceWriter.h"
#include "engine/platform/web/WebMainLoop.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebSharing.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/platform/web/WebVibration.h"

#include "engine/input/ElementLocator.h"
#include "engine/world/World.h"

#include <exception>
#include <optional>

namespace plunge {

namespace {

// The canvas's size before the page's style sizes it; SDL then follows the style.
constexpr int kCanvasWidth = 540;
constexpr int kCanvasHeight = 960;

}  // namespace

WebRunner::WebRunner(const LaunchOptions& options, bool trace, std::ostream& err)
    : _options(options), _trace(trace), _err(err) {
    _inputs = GameSession::Inputs::Load(_options);
    _reload.emplace(_inputs->assets.dir);
    // No swap interval: the browser's display frames pace the loop already.
    _context = std::make_unique<SdlGlContext>(SdlGlContext::Options{
        .width = kCanvasWidth, .height = kCanvasHeight, .visible = true, .resizable = true});
}

void WebRunner::Start() {
    PlatformBackends platform{
        .sharing = [](Trace& trace) { return std::make_unique<WebSharing>(trace); },
        .linkBase = WebPage::Address(),
        .handsFiles = true,
        .notice = [](std::string_view line) { WebPage::Notice(line); },
        .haptics = [](Trace& trace) { return std::make_unique<WebVibration>(trace); },
        .prefsWritten = [] { WebStorage::Persist(); }};
    std::function<void(const TraceEvent&)> trace;
    if (_trace) trace = [](const TraceEvent& event) { WebPage::Log(TraceWriter::Line(event)); };
    _game = std::make_unique<WindowGame>(WindowGame::Setup{.options = _options,
                                                           .inputs = *_inputs,
                                                           .err = _err,
                                                           .context = *_context,
                                                           .reload = *_reload,
                                                           .trace = std::move(trace),
                                                           .platform = std::move(platform),
                                                           .leaves = false,
                                                           .waitWhilePaused = false},
                                         _clock);
    if (_trace) {
        WebPage::OfferElementCentres([this](std::string_view name) -> std::optional<glm::vec2> {
            World& world = _game->GetWorld();
            const ElementLocator* elements = world.Elements();
            const std::optional<glm::vec2> centre = elements != nullptr ? elements->ShownElementCenter(name) : std::nullopt;
            if (!centre) return std::nullopt;
            // Screen pixels from the bottom left, as fractions of the view from its top left.
            const glm::vec2 size(world.GetScreen().Width(), world.GetScreen().Height());
            return glm::vec2(centre->x / size.x, 1.0f - centre->y / size.y);
        });
    }
    // A hidden page gets no display frames: its pause is heard at once, and what the pause
    // wrote is copied out before the browser may end the page.
    WebPage::OnVisibilityChange([this](bool) {
        _game->PumpEvents();
        WebStorage::Persist();
    });
    WebMainLoop::Start([this] { return Frame(); });
}

bool WebRunner::Frame() {
    try {
        _game->Step();
    } catch (const std::exception& error) {
        _err << "plunge: " << error.what() << "\n";
        WebPage::Failed(error.what());
        return false;
    }
    if (!_drawn && _game->Frames() > 0) {
        _drawn = true;
        WebPage::FirstFrameDrawn();
    }
    return true;
}

}  // namespace plunge
