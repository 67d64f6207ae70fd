#include "app/ClearingReplay.h"

#include "app/DataHash.h"
#include "app/GameVersion.h"

namespace plunge {

namespace {

// Where the solver's trials touch: clear of every button.
constexpr glm::vec2 kFingerAt{540.0f, 1300.0f};

}  // namespace

Replay ClearingReplay(const ClearingScript& script, const GameAssets& assets) {
    const SolveTimings& timings = script.timings;
    Replay replay;
    replay.stage = script.key;
    replay.fixedPhase = script.fixedPhase;
    replay.gameVersion = std::string(GameVersion());
    replay.dataHash = DataHash(assets);
    // The jump comes with the crouch's release; the air press counts from it.
    const int airDown = timings.crouch + timings.rollStart;
    replay.fingers = {{0, ReplayFinger::Down, kFingerAt},
                      {timings.crouch, ReplayFinger::Up, kFingerAt},
                      {airDown, ReplayFinger::Down, kFingerAt},
                      {airDown + timings.roll, ReplayFinger::Up, kFingerAt}};
    return replay;
}

std::optional<Replay> ClearingReplay(int stage, const GameAssets& assets) {
    const ClearingScript* script = assets.clears.scripts.Find(stage);
    if (script == nullptr) return std::nullopt;
    return ClearingReplay(*script, assets);
}

}  // namespace plunge
