#include "app/GhostRun.h"

#include "app/LookTable.h"
#include "app/TraceMatch.h"
#include "core/GameManager.h"
#include "core/PlayOptions.h"
#include "diver/Player.h"
#include "engine/world/World.h"
#include "stages/Map.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"

namespace plunge {

GhostRun::GhostRun(const GameSession::Inputs& inputs, const Replay& dive, const LookTable& looks)
    : _looks(looks),
      _dive(inputs, dive),
      _collector(_dive.GetWorld().GetScene(), *_dive.Session().Scene().stageManager) {
    _listener = _dive.GetWorld().GetTrace().AddListener([this](const TraceEvent& event) {
        if (TraceMatch::Matches(event, "sub_state", "InGame_Success") ||
            TraceMatch::Matches(event, "sub_state", "InGame_Fail") ||
            TraceMatch::Matches(event, "sub_state", "InGame_Retry")) {
            _verdict = true;
        }
    });
}

GhostRun::~GhostRun() { _dive.GetWorld().GetTrace().RemoveListener(_listener); }

void GhostRun::Step(float speed) {
    if (!_started || Faded()) return;
    // The press plays at once; after it the ghost's clock runs at its own recorded speed.
    const float own = _dive.GetReplay().slowSpeed ? PlayOptions::kSlowSpeedFactor : 1.0f;
    _owed += _dive.Frame() == 0 ? 1.0f : speed / own;
    for (; _owed >= 1.0f; _owed -= 1.0f) {
        // The verdict's own frame still shows the ghost whole; the fade takes the frames after.
        if (_verdict && ++_fadeFrames >= kFadeFrames) return;
        _dive.Step();
    }
}

float GhostRun::Alpha() const {
    return kAlpha * (1.0f - static_cast<float>(_fadeFrames) / static_cast<float>(kFadeFrames));
}

void GhostRun::Collect(DrawFrame& frame) {
    // Before its press it stands inside the diver, where it would only show as stray limbs.
    if (!_started || Faded()) return;
    // Room for the figure up front, so the frames of an attempt allocate nothing.
    frame.ghosts.reserve(kParts);
    const Player* diver = _dive.GetWorld().GetContainer().Resolve<GameManager>().ActivePlayer();
    if (diver == nullptr) return;
    const Stage* stage = _dive.Session().Scene().stageManager->ActiveStage();
    const MapLook& look = _looks.ForMap(stage != nullptr && stage->map != nullptr ? stage->map->idx : 0);
    _collector.CollectGhost(diver->GetGameObject(), look, Alpha(), frame);
}

}  // namespace plunge
