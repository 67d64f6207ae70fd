/*
 * Supplies a fixed stage 1 dive as input, stamped with the running build's version and the hash of
 * the same source-tree assets that every caller shares.
 */
#include "render/StageDive.h"

#include "app/DataHash.h"
#include "app/GameVersion.h"

namespace plunge::test {

const GameSession::Inputs& AssetInputs() {
    static const GameSession::Inputs inputs = GameSession::Inputs::Load([] {
        LaunchOptions options;
        options.assetsDir = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";
        return options;
    }());
    return inputs;
}

Replay Stage1Dive() {
    Replay replay;
    replay.stage = 1;
    replay.gameVersion = std::string(GameVersion());
    replay.dataHash = DataHash(AssetInputs().assets);
    const glm::vec2 field{540.0f, 1300.0f};
    // The first hold runs from 0 to 36, the second from 62 to 128, with 26 between.
    replay.fingers = {{0, ReplayFinger::Down, field}, {36, ReplayFinger::Up, field}, {62, ReplayFinger::Down, field},
                      {128, ReplayFinger::Up, field}};
    return replay;
}

}  // namespace plunge::test
