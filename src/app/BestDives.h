#pragma once

#include "app/Replay.h"
#include "app/ReplayRecorder.h"
#include "engine/world/WorldSystem.h"

#include <optional>
#include <string>

namespace plunge {

class PreferenceStore;
class Trace;
class World;
struct GameAssets;

// The player's best cleared dive of each stage, kept in the preference store under bestDive.KEY
// as ACCURACY.CENTER.REPLAY (the replay in base64url). A clear with a higher accuracy, or the
// same accuracy and a better centre, takes the place of the one kept; a fail never does. The
// write waits for the frame after the verdict, so the attempt's own frames allocate nothing.
class BestDives final : public WorldSystem {
public:
    BestDives(World& world, PreferenceStore& store, const GameAssets& assets);

    static std::string KeyFor(int stage) { return "bestDive." + std::to_string(stage); }

    // A dive that came to its verdict just now.
    void Offer(const Replay& dive, const DiveScore& score);
    // The kept dive of `stage` and its score, when there is one this game plays as it was played.
    // One recorded by another version or on other data, or damaged, is deleted with a `log` line
    // naming the stage.
    std::optional<Replay> Best(int stage, DiveScore* score = nullptr);

    void EndFrame() override;

private:
    World& _world;
    PreferenceStore& _store;
    const GameAssets& _assets;
    // The dive offered last, written at the next frame's end.
    Replay _pending;
    DiveScore _pendingScore;
    long long _pendingFrame = -1;
};

}  // namespace plunge
