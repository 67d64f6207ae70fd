/*
 * Opens the desktop window once and plays games in it one after another, each a fresh WindowGame
 * made in Play. The constructor loads the inputs and checks the output paths before it makes the
 * window, so a bad option stops the start early. Run repeats Play for as long as it ends in Reload
 * and swaps in the new assets between two games; the window and the trace writer outlast each
 * game.
 */
#include "app/WindowRunner.h"

#include "app/OutputFile.h"
#include "app/ReplayFile.h"
#include "engine/io/PicturesFolder.h"

#include <utility>

namespace plunge {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

}  // namespace

WindowRunner::WindowRunner(const LaunchOptions& options, std::ostream& err, Options window)
    : _options(options), _err(err), _compose(std::move(window.compose)) {
    _inputs = GameSession::Inputs::Load(_options);
    if (_options.tracePath) OutputFile::Check(*_options.tracePath, "--trace");
    if (_options.recordPath) OutputFile::Check(*_options.recordPath, "--record");
    if (_options.diveOut) OutputFile::Check(*_options.diveOut, "--dive-out");
    try {
        _context = std::make_unique<SdlGlContext>(SdlGlContext::Options{.width = kWindowWidth,
                                                                        .height = kWindowHeight,
                                                                        .visible = true,
                                                                        .resizable = true,
                                                                        .offscreen = window.offscreen,
                                                                        .vsync = true});
    } catch (const std::runtime_error& error) {
        // Only a failure to make the context is turned into this type; errors from the checks
        // above pass through unchanged, so the caller does not take them for a missing display.
        throw NoWindowError(error.what());
    }
    if (_options.tracePath) _writer = std::make_unique<TraceWriter>(*_options.tracePath);
}

int WindowRunner::Run(FrameClock& clock) {
    AssetReload reload(_inputs->assets.dir);
    // A recording holds the first game only: a reload starts the frames again.
    for (bool first = true; Play(clock, reload, first) == WindowGame::Status::Reload; first = false) {
        // The last game read these inputs by reference. Play has destroyed it by now, so they can
        // be replaced.
        _inputs->assets = reload.Take();
        _options.diveLink.clear();  // the shared dive plays before the first game only
    }
    return 0;
}

WindowGame::Status WindowRunner::Play(FrameClock& clock, AssetReload& reload, bool record) {
    WindowGame::Status status = WindowGame::Status::Playing;
    {
        WindowGame game({.options = _options,
                         .inputs = *_inputs,
                         .err = _err,
                         .context = *_context,
                         .reload = reload,
                         .compose = _compose,
                         .trace = _writer ? [this](const TraceEvent& event) { _writer->Write(event); }
                                          : std::function<void(const TraceEvent&)>(),
                         .sharesTo = [] { return PicturesFolder::Resolve(); }},
                        clock);
        while (status == WindowGame::Status::Playing) status = game.Step();
        if (record && _options.recordPath) game.WriteRecording(*_options.recordPath);
        // Unlike the recording, this is written after each game that has a dive, reloaded ones
        // included.
        if (_options.diveOut && game.Session().LastDive() != nullptr) WriteReplayFile(*_options.diveOut, *game.Session().LastDive());
    }
    // The block above ends the game first, so the events its shutdown traces are in the writer
    // before the flush.
    if (_writer) _writer->Flush();
    return status;
}

}  // namespace plunge
