#include "app/BestDives.h"
#include "app/DataHash.h"
#include "app/GameAssets.h"
#include "app/GameVersion.h"
#include "app/ReplayFile.h"
#include "core/PrefRules.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

const GameAssets& Assets() {
    static const GameAssets assets = GameAssets::Load(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets");
    return assets;
}

Replay DiveOn(int stage, int crouch) {
    Replay replay;
    replay.stage = stage;
    replay.gameVersion = std::string(GameVersion());
    replay.dataHash = DataHash(Assets());
    replay.fingers = {{0, ReplayFinger::Down, {540.0f, 1300.0f}}, {crouch, ReplayFinger::Up, {540.0f, 1300.0f}}};
    return replay;
}

struct Rig {
    std::vector<std::string> logs;
    World world;
    MemoryPreferenceStore store;
    BestDives bests{world, store, Assets()};
    int listener = world.GetTrace().AddListener([this](const TraceEvent& event) {
        if (event.kind == "log") logs.push_back(event.fields["message"].Text());
    });

    // As the recorder does at the verdict; the store is written at the next frame.
    void Finish(const Replay& dive, DiveScore score) {
        bests.Offer(dive, score);
        world.Step(2);
    }
};

// A clear with a better accuracy, or the same accuracy and a better centre, takes the kept
// dive's place; a worse clear, an equal one and a fail never do; each stage keeps its own.
TEST(BestDives, TheBestClearOfEachStageIsKeptByAccuracyThenCentre) {
    Rig rig;
    const struct {
        int crouch;
        DiveScore score;
        int kept;  // the crouch of the dive kept after it
    } steps[] = {
        {30, {false, 10, 10}, 0},  // a fail: nothing kept
        {31, {true, 5, 5}, 31},
        {32, {true, 4, 10}, 31},
        {33, {true, 5, 6}, 33},
        {34, {true, 5, 6}, 33},
        {35, {true, 6, 0}, 35},
    };
    for (const auto& step : steps) {
        rig.Finish(DiveOn(3, step.crouch), step.score);
        DiveScore score;
        const std::optional<Replay> best = rig.bests.Best(3, &score);
        if (step.kept == 0) {
            EXPECT_FALSE(best);
            continue;
        }
        ASSERT_TRUE(best) << step.crouch;
        EXPECT_EQ(best->fingers.back().frame, step.kept);
    }
    rig.Finish(DiveOn(4, 40), {true, 1, 1});
    EXPECT_EQ(rig.bests.Best(4)->fingers.back().frame, 40);
    EXPECT_EQ(rig.bests.Best(3)->fingers.back().frame, 35);
    // What the store holds, `plunge prefs` takes.
    for (const PrefEntry& entry : rig.store.Entries()) EXPECT_EQ(PrefRules::Problem(entry.key, entry.value, 60), "") << entry.key;
    EXPECT_TRUE(rig.logs.empty());
}

// A kept dive this game would not play as it was played is deleted, with a line naming the stage.
TEST(BestDives, AKeptDiveOfAnotherVersionOrOtherDataIsDroppedWithALogLine) {
    Replay otherVersion = DiveOn(5, 30);
    otherVersion.gameVersion = "0.0.1";
    Replay otherData = DiveOn(6, 30);
    otherData.dataHash ^= 1;
    const struct {
        int stage;
        std::string value;
        const char* says;
    } cases[] = {
        {5, "7.7." + ToBase64Url(EncodeReplay(otherVersion)), "\"0.0.1\""},
        {6, "7.7." + ToBase64Url(EncodeReplay(otherData)), "other stage data"},
        {7, "7.7.UExEVgEF", "damaged"},
        {8, "7.7." + ToBase64Url(EncodeReplay(DiveOn(9, 30))), "another stage"},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.store.SetString(BestDives::KeyFor(c.stage), c.value);
        EXPECT_FALSE(rig.bests.Best(c.stage));
        EXPECT_FALSE(rig.store.HasKey(BestDives::KeyFor(c.stage)));
        ASSERT_EQ(rig.logs.size(), 1u);
        EXPECT_NE(rig.logs[0].find("stage " + std::to_string(c.stage)), std::string::npos) << rig.logs[0];
        EXPECT_NE(rig.logs[0].find(c.says), std::string::npos) << rig.logs[0];
    }
}

}  // namespace
}  // namespace plunge
