/*
 * Boots a whole game in a test rig, brings it to a chosen state and checks the DrawFrame that
 * GameFrameSource collects from it. Open must come first in each test, since it boots the rig,
 * enters the lobby and builds the source; Launch then presses and releases to put the diver in the
 * air. Expected values come from the live scene and the map's look table, so a test compares what
 * is drawn with what the game holds. Meshes are matched to their colliders by draw key, or counted
 * by colour where a test has no single object to ask for.
 */
#include "support/Bounded.h"
#include "support/GameRig.h"

#include "app/DrawKey.h"
#include "app/GameAssets.h"
#include "app/GameFrameSource.h"
#include "app/InterfaceCollector.h"
#include "core/GameManager.h"
#include "diver/BoardPrefab.h"
#include "diver/Player.h"
#include "diver/SplashWaterSurface.h"
#include "diver/WaterPrefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "stages/Map.h"
#include "stages/Scenery.h"
#include "stages/Stage.h"
#include "stages/StageCatalogueFile.h"
#include "stages/StageManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace plunge {
namespace {

constexpr int kCrouchFrames = 8;
// A limit in steps, not a fixed wait: StepUntil stops as soon as its condition holds, and running
// out fails the test.
constexpr int kLaunchFrames = 120;
constexpr int kFirstStageOfMapOne = 12;
// A crouch whose launch reaches the goal's water on stage 1.
constexpr int kReachingCrouchFrames = 36;

class GameFrameSourceTest : public ::testing::Test {
protected:
    // The stage is set before the lobby is entered, and the source is made last, from the scene
    // and looks of the booted rig.
    void Open(int stage) {
        rig.Boot();
        rig.Game().SetCurrentStage(stage);
        rig.EnterLobby();
        source = std::make_unique<GameFrameSource>(rig.world, rig.Scene(), rig.Assets().looks.table);
    }
    // From the lobby into the air, until the diver is in the dive pose.
    void Launch(int crouchFrames = kCrouchFrames) {
        // The number of steps between Down and Up is the length of the crouch, which decides how
        // the dive goes: 8 frames serve for getting into the air, 36 reach the water on stage 1.
        rig.Down();
        rig.world.Step(crouchFrames);
        rig.Up();
        ASSERT_TRUE(test::StepUntil([this] { return Diver().PlayerState() == PlayerStates::Dive; }, [this] { rig.world.Step(); },
                                    kLaunchFrames));
    }
    // Starts from an empty frame every time, so two calls can be compared without leftovers from
    // the first.
    DrawFrame Collect() {
        DrawFrame frame;
        source->Collect(frame);
        return frame;
    }
    Player& Diver() { return *rig.Game().ActivePlayer(); }
    const MapLook& Look(int map) const { return rig.Assets().looks.table.ForMap(map); }

    // Gives nullptr when no mesh carries the collider's key, which the tests read as "not drawn".
    static const DrawMesh* MeshOf(const DrawFrame& frame, const void* collider) {
        for (const DrawMesh& mesh : frame.meshes) {
            if (mesh.key == DrawKeyOf(collider)) return &mesh;
        }
        return nullptr;
    }
    // Compares red, green and blue exactly and ignores alpha. Two materials of the same colour
    // would be counted together, so the exact counts rely on the colours being distinct.
    static int CountColored(const DrawFrame& frame, glm::vec3 color) {
        int count = 0;
        for (const DrawMesh& mesh : frame.meshes) count += glm::vec3(mesh.color) == color ? 1 : 0;
        return count;
    }

    // The rig is declared before the source, so it is destroyed after it and the world outlives
    // the source made from it.
    test::GameRig rig;
    std::unique_ptr<GameFrameSource> source;
};

TEST_F(GameFrameSourceTest, TheLobbyPaintsTheDiverInSkinAndSwimsuitAndDrawsNoneOfTheBodysHull) {
    Open(1);
    const DrawFrame frame = Collect();
    const MapLook& look = Look(0);
    const GameObject& body = Diver().DisplayTrasform().GetGameObject();
    int parts = 0;
    for (const Collider* collider : Diver().GetGameObject().GetComponentsInChildren<Collider>()) {
        const GameObject& object = collider->GetGameObject();
        const DrawMesh* mesh = MeshOf(frame, collider);
        // Colliders on the body object itself are its physical hull and must have no mesh; the
        // visible parts are colliders on other objects below the diver.
        if (&object == &body) {
            EXPECT_EQ(mesh, nullptr) << "a hull collider of the body is drawn";
            continue;
        }
        ASSERT_NE(mesh, nullptr) << object.name;
        EXPECT_EQ(glm::vec3(mesh->color), object.name == "Torso" ? look.swimsuit.color : look.skin.color) << object.name;
        ++parts;
    }
    // Without this count the loop would also pass for a diver with no parts at all.
    EXPECT_EQ(parts, 6);  // head, torso, two arms, two legs
    EXPECT_EQ(CountColored(frame, look.hair.color), 1);
    EXPECT_EQ(CountColored(frame, look.platform.color), 1) << "the tower the board stands on";
    EXPECT_EQ(CountColored(frame, look.ground.color), 1);
    EXPECT_EQ(CountColored(frame, look.pool.color), 4) << "the walls around the goal's water";
    EXPECT_EQ(CountColored(frame, look.board.color), BoardPrefab::kSegmentCount);
    ASSERT_EQ(frame.waters.size(), 1u);
    EXPECT_TRUE(frame.waters[0].goal);
}

TEST_F(GameFrameSourceTest, InFlightTheDiversMeshesAreWhereTheBodyIs) {
    Open(1);
    const glm::vec3 standing = Diver().DisplayTrasform().Position();
    ASSERT_NO_FATAL_FAILURE(Launch());
    rig.world.Step(40);
    const glm::vec3 body = Diver().DisplayTrasform().Position();
    // Makes sure the flight happened; meshes left behind at the board would otherwise pass the
    // checks below.
    ASSERT_GT(glm::distance(body, standing), 1.0f) << "the diver never left the board";
    const DrawFrame frame = Collect();
    for (const Collider* collider : Diver().GetGameObject().GetComponentsInChildren<Collider>()) {
        const DrawMesh* mesh = MeshOf(frame, collider);
        if (mesh == nullptr) continue;
        // Column 3 of a glm matrix is its translation, so this is the mesh's place in the world.
        const glm::vec3 drawnAt(mesh->model[3]);
        // The collider's centre is an offset in its own object's space and has to be transformed
        // before it can be compared.
        const glm::vec3 centre = collider->GetTransform().TransformPoint(collider->Center());
        EXPECT_LT(glm::distance(drawnAt, centre), 1e-4f) << collider->GetGameObject().name;
        EXPECT_LT(glm::distance(drawnAt, body), 1.2f) << collider->GetGameObject().name;
    }
}

TEST_F(GameFrameSourceTest, TheShadowShowsInFlightOnlyAndIsGoneAtSuccess) {
    Open(1);
    // How many shadows the frame holds, and the alpha of the last.
    auto shadows = [](const DrawFrame& frame) {
        // An alpha of -1 means no shadow was found, which keeps that apart from a shadow that is
        // present but fully clear at 0.
        std::pair<int, float> found{0, -1.0f};
        for (const DrawWorldSprite& sprite : frame.sprites) {
            if (sprite.sprite == "shadow") found = {found.first + 1, sprite.color.w};
        }
        return found;
    };
    EXPECT_EQ(shadows(Collect()), std::make_pair(1, 0.0f)) << "standing, the shadow is clear";
    ASSERT_NO_FATAL_FAILURE(Launch());
    rig.world.Step();
    const auto flying = shadows(Collect());
    EXPECT_EQ(flying.first, 1);
    EXPECT_GT(flying.second, 0.0f);
    // The state is pushed straight into the subject, so no real landing is needed. Here the sprite
    // must be absent, not just clear.
    Diver().playerStateSubject.OnNext(PlayerStates::Success);
    EXPECT_EQ(shadows(Collect()).first, 0);
}

TEST_F(GameFrameSourceTest, EachMapShowsItsOwnLook) {
    Open(1);
    const DrawFrame first = Collect();
    // The same source is kept across the change of stage, so it has to pick up the new map by
    // itself.
    rig.Game().SetCurrentStage(kFirstStageOfMapOne);
    rig.EnterLobby();
    const DrawFrame second = Collect();
    EXPECT_EQ(first.environment, Look(0).environment);
    EXPECT_EQ(second.environment, Look(1).environment);
    // The two looks must also differ from each other, or a source stuck on one map could pass the
    // checks above.
    EXPECT_NE(first.environment.skyTop, second.environment.skyTop);
    EXPECT_NE(glm::vec3(first.waters.at(0).color), glm::vec3(second.waters.at(0).color));
}

// The first stage of the catalogue with a solid of `kind`, or -1.
int FirstStageWith(const StageCatalogueData& catalogue, SceneryKinds kind) {
    for (const MapData& map : catalogue.maps) {
        for (const StageData& stage : map.stages) {
            for (const SceneryData& scenery : stage.scenery) {
                if (scenery.kind == kind) return stage.key;
            }
        }
    }
    return -1;
}

// A solid the stage names is painted in its map's own material: a mast as a pole along its
// length, a rock rounded; the stage's splash water is drawn beside its goal.
TEST_F(GameFrameSourceTest, NamedSceneryTakesItsMapsPaintAndSplashWaterIsDrawn) {
    // The stage is looked up in the shipped catalogue by what it contains, so reordering the
    // stages does not break the test.
    const auto shipped = StageCatalogueFile::Load(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets");
    const int key = FirstStageWith(shipped.data, SceneryKinds::Mast);
    ASSERT_GE(key, 0) << "no stage has a mast";
    Open(key);
    const Stage& stage = *rig.Scene().stageManager->ActiveStage();
    // The look is taken from the stage's own map, as the first mast may stand on any of them.
    const MapLook& look = Look(stage.map->idx);
    const DrawFrame frame = Collect();
    int masts = 0;
    for (const Scenery* scenery : stage.GetGameObject().GetComponentsInChildren<Scenery>()) {
        const BoxCollider* box = scenery->GetGameObject().GetComponent<BoxCollider>();
        const DrawMesh* mesh = MeshOf(frame, box);
        ASSERT_NE(mesh, nullptr) << scenery->GetGameObject().name;
        // Whatever is neither a mast nor a ship is expected in the rock paint, so a new kind of
        // scenery needs its own branch here.
        const Material& paint = scenery->kind == SceneryKinds::Mast ? look.mast : scenery->kind == SceneryKinds::Ship ? look.ship : look.rock;
        EXPECT_EQ(glm::vec3(mesh->color), paint.color) << scenery->GetGameObject().name;
        if (scenery->kind != SceneryKinds::Mast) continue;
        ++masts;
        EXPECT_EQ(mesh->kind, MeshKind::Cylinder);
        // The pole is as long as the longest side of its box, whichever axis that is: a box of 0.2
        // by 6 by 0.2 gives a height of 6.
        EXPECT_FLOAT_EQ(mesh->height, std::max({box->Size().x, box->Size().y, box->Size().z}));
    }
    EXPECT_GT(masts, 0);
    const auto splashes = stage.GetGameObject().GetComponentsInChildren<SplashWaterSurface>();
    ASSERT_FALSE(splashes.empty());
    // One water for each splash surface and one for the goal: two splashes make three waters, of
    // which one is marked as the goal.
    EXPECT_EQ(frame.waters.size(), splashes.size() + 1);
    EXPECT_EQ(std::count_if(frame.waters.begin(), frame.waters.end(), [](const DrawWater& water) { return water.goal; }), 1);
}

TEST_F(GameFrameSourceTest, TheLobbysInterfaceShowsEachShownElementOnceInSceneOrder) {
    Open(1);
    const DrawFrame frame = Collect();
    std::vector<std::uint64_t> shown;
    std::map<std::uint64_t, const Text*> texts;
    for (const Graphic* graphic : rig.Scene().canvas->GetGameObject().GetComponentsInChildren<Graphic>()) {
        // Disabled graphics are left out of the expected list, so drawing one of them fails the
        // comparison of keys.
        if (!graphic->Enabled()) continue;
        shown.push_back(DrawKeyOf(graphic));
        if (const auto* text = dynamic_cast<const Text*>(graphic)) texts[DrawKeyOf(graphic)] = text;
    }
    std::vector<std::uint64_t> drawn;
    bool prompt = false;
    for (const DrawUiElement& element : frame.interface) {
        drawn.push_back(element.key);
        if (element.kind != DrawUiElement::Kind::Text) continue;
        // The at call throws for a text element that belongs to no enabled Text, which fails the
        // test.
        const Text* text = texts.at(element.key);
        EXPECT_EQ(element.text, text->GetText());
        EXPECT_EQ(element.font, text->Font());
        prompt = prompt || element.text == "TAP TO DIVE";
    }
    // Comparing the ordered lists catches an element that is absent, drawn twice or out of order.
    EXPECT_EQ(drawn, shown);
    EXPECT_TRUE(prompt);
}

TEST_F(GameFrameSourceTest, TheEntrySplashesFoamDroplets) {
    Open(1);
    ASSERT_NO_FATAL_FAILURE(Launch(kReachingCrouchFrames));
    // Any end of play stops the wait, for at most 600 steps; the droplet count below is what shows
    // that water was hit.
    ASSERT_TRUE(test::StepUntil([this] { return rig.Game().SubGameState() != SubGameStates::InGame_Play; }, [this] { rig.world.Step(); },
                                kLaunchFrames * 5));
    const DrawFrame frame = Collect();
    EXPECT_EQ(CountColored(frame, Look(0).foam), WaterPrefab::kCubeCount);
    for (const DrawMesh& mesh : frame.meshes) {
        if (glm::vec3(mesh.color) != Look(0).foam) continue;
        EXPECT_EQ(mesh.kind, MeshKind::Sphere);
        EXPECT_EQ(mesh.pattern, MeshPattern::Glow);
    }
}

TEST_F(GameFrameSourceTest, TheGaugesSparksFlyOnTheInterfaceNotInTheWorld) {
    Open(1);
    rig.Down();
    rig.world.Step(kCrouchFrames);
    rig.Up();
    const DrawFrame frame = Collect();
    int sparks = 0;
    // Sparks are recognised by the sprite name that the interface collector gives its particles.
    for (const DrawUiElement& element : frame.interface) sparks += element.sprite == InterfaceCollector::kParticleSprite ? 1 : 0;
    EXPECT_GT(sparks, 0);
    // In screen pixels a spark is 10 to 18 across: none of that size is in the world.
    for (const DrawBillboard& billboard : frame.billboards) EXPECT_LT(billboard.size, 1.0f);
}

TEST_F(GameFrameSourceTest, FireParticlesAreAdditive) {
    Open(1);
    Diver().ShowPlayerFire();
    // The fire needs some steps to emit its particles before there is anything to count.
    rig.world.Step(10);
    const ParticleSystem* fire = nullptr;
    for (const ParticleSystem* system : Diver().GetGameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (system->GetGameObject().name == "Fire") fire = system;
    }
    ASSERT_NE(fire, nullptr);
    // With no live particles the final comparison would be 0 against 0 and prove nothing.
    ASSERT_GT(fire->ParticleCount(), 0);
    int additive = 0;
    // The frame returned by Collect lives until the loop ends, because the loop binds directly to
    // a member of that temporary.
    for (const DrawBillboard& billboard : Collect().billboards) additive += billboard.additive ? 1 : 0;
    EXPECT_EQ(additive, fire->ParticleCount());
}

TEST_F(GameFrameSourceTest, TheSameStateGivesTheSameFrame) {
    Open(1);
    // The fire puts billboards in the frame, so the comparison covers particles as well as meshes.
    Diver().ShowPlayerFire();
    ASSERT_NO_FATAL_FAILURE(Launch());
    const DrawFrame once = Collect();
    EXPECT_FALSE(once.billboards.empty());
    // No step lies between the two collections, so collecting must neither change the game nor
    // depend on earlier calls.
    EXPECT_TRUE(once == Collect());
    rig.world.Step();
    EXPECT_FALSE(once == Collect()) << "a frame later the diver has moved";
}

}  // namespace
}  // namespace plunge
