#pragma once

#include "app/FrameObserver.h"
#include "app/OffscreenDrawing.h"
#include "engine/render/DrawFrame.h"
#include "stages/StageData.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace plunge {

// Draws a stage's side view (PreviewFrame) once its lobby has settled in a run that opens it,
// and writes the picture.
class StagePreview : public FrameObserver {
public:
    StagePreview(const StageData& stage, std::vector<glm::vec3> path, OffscreenDrawing& drawing, std::filesystem::path out);

    void Begin(World& world, const GameScene& scene, const GameAssets& assets) override;
    // Throws std::runtime_error naming the file when the picture cannot be written.
    void AfterFrame(long long frame) override;

    bool Drawn() const { return _drawn; }

private:
    const StageData& _stage;
    std::vector<glm::vec3> _path;
    OffscreenDrawing& _drawing;
    std::filesystem::path _out;
    std::unique_ptr<DrawFrameSource> _source;
    std::optional<long long> _openedAt;  // the frame the stage's lobby opened
    bool _drawn = false;
    DrawFrame _frame;
};

}  // namespace plunge
