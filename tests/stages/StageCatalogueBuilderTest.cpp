/*
 * Loads the stage catalogue from the assets directory, has StageCatalogueBuilder fill a
 * StageManager in a fresh world, and checks the board geometry of the stages found beneath it. The
 * file must load without errors first, since the builder works from its data. The splash is
 * created beforehand because Build takes it as an argument.
 */
#include "diver/WaterEnterParticle.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"
#include "stages/Map.h"
#include "stages/Stage.h"
#include "stages/StageCatalogueBuilder.h"
#include "stages/StageCatalogueFile.h"
#include "stages/StageManager.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// Every stage of the designer's catalogue: the board, placed as a stage places it, starts at
// the stand point and runs the way the diver faces.
TEST(StageCatalogueBuilder, EveryBoardLiesUnderTheDiversFeetAlongHisFacing) {
    const StageCatalogueFile::Result file = StageCatalogueFile::Load(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets");
    ASSERT_TRUE(file.Ok()) << testing::PrintToString(file.errors);
    World world;
    GameObject& splashObject = world.GetScene().CreateObject("Splash");
    WaterEnterParticle& splash = splashObject.AddComponent<WaterEnterParticle>();
    StageManager& manager = world.GetScene().CreateObject("Stages").AddComponent<StageManager>();
    StageCatalogueBuilder::Build(manager, file.data, splash);

    const std::vector<Stage*> stages = manager.GetGameObject().GetComponentsInChildren<Stage>(true);
    // An empty list would skip the loop and pass without checking anything.
    ASSERT_FALSE(stages.empty());
    for (const Stage* stage : stages) {
        SCOPED_TRACE("stage " + std::to_string(stage->key));
        const Transform& parent = *stage->boardParent;
        const glm::vec3 local = stage->IsChallenge() ? Stage::kChallengeBoardPosition : stage->boardPosition;
        // Turns the board's local offset into a world position: rotate by the parent, then add the
        // parent's position.
        const glm::vec3 origin = parent.Position() + parent.Rotation() * local;
        const glm::vec3 stand = stage->standPoint->Position();
        EXPECT_NEAR(glm::distance(origin, stand), 0.0f, 1e-3f);
        // For unit vectors a dot product of 1 means the same direction.
        EXPECT_NEAR(glm::dot(parent.Forward(), stage->standPoint->Forward()), 1.0f, 1e-5f);
    }
    world.Shutdown();
}

}  // namespace
}  // namespace plunge
