/*
 * Takes one picture of a stage from a running game. Begin makes a frame source from the world and
 * listens to its trace for the stage's opening. AfterFrame waits for the lobby to settle, then
 * collects, composes, draws and writes the frame, so Begin has to come first.
 */
#include "app/StagePreview.h"

#include "app/PreviewFrame.h"
#include "engine/platform/png/PngImage.h"
#include "engine/world/World.h"

namespace plunge {

namespace {

// The lobby's camera and board come to rest within half a second of its opening.
constexpr long long kSettleFrames = 30;

}  // namespace

StagePreview::StagePreview(const StageData& stage, std::vector<glm::vec3> path, OffscreenDrawing& drawing,
                           std::filesystem::path out)
    : _stage(stage), _path(std::move(path)), _drawing(drawing), _out(std::move(out)) {}

void StagePreview::Begin(World& world, const GameScene& scene, const GameAssets& assets) {
    _source = OffscreenDrawing::FrameSource(world, scene, assets);
    world.GetTrace().AddListener([this](const TraceEvent& event) {
        if (event.kind == "stage" && event.fields["key"] == TraceValue(_stage.key)) _openedAt = event.frame;
    });
}

void StagePreview::AfterFrame(long long frame) {
    // Opened at frame 100, the stage is drawn at 130; another opening before that restarts the
    // wait.
    if (_drawn || !_openedAt || frame < *_openedAt + kSettleFrames) return;
    _source->Collect(_frame);
    PreviewFrame::Compose(_stage, _path, _frame);
    const DrawViewport viewport = _drawing.Viewport();
    _drawing.GetRenderer().Draw(_frame, viewport);
    PngImage(viewport.width, viewport.height, _drawing.ReadPixels(viewport)).Write(_out);
    // Set after the write, so a write that throws leaves Drawn() false.
    _drawn = true;
}

}  // namespace plunge
