#include "app/SolveTrial.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/World.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace plunge {
namespace {

constexpr int kThreads = 4;

// Runs `work(i)` for i in 0..kThreads-1, each on its own thread, all starting together.
template <typename Work>
void OnThreads(Work work) {
    std::latch start(kThreads);
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            work(i);
        });
    }
}

// Attempts of the solver, each a whole game world with its board, its diver and its data
// directory, played on several threads at once from the same data files and sounds: each comes
// out as it does alone.
TEST(WorldThreads, GameWorldsPlayedSideBySideMatchTheirRunsAlone) {
    LaunchOptions options;
    options.assetsDir = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";
    const GameSession::Inputs inputs = GameSession::Inputs::Load(options);
    constexpr int kRounds = 2;
    const std::array<int, kThreads> keys = {1, 2, 3, 4};
    const std::array<SolveTimings, kThreads> timings = {
        SolveTimings{30, 20, 25}, SolveTimings{20, 15, 30}, SolveTimings{40, 10, 20}, SolveTimings{25, 25, 25}};
    const auto play = [&](int i) {
        std::vector<std::string> outcomes;
        SolveTrial trial(inputs, keys[i]);
        for (int round = 0; round < kRounds; ++round) outcomes.push_back(trial.Run(timings[i]).Describe());
        return outcomes;
    };
    std::array<std::vector<std::string>, kThreads> alone;
    for (int i = 0; i < kThreads; ++i) alone[i] = play(i);
    std::array<std::vector<std::string>, kThreads> together;
    OnThreads([&](int i) { together[i] = play(i); });
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(together[i], alone[i]) << "stage " << keys[i];
}

// Planks hinged on one body each, their hinges switched on and off every frame while they swing
// under gravity. Returns where the last plank's free end ended up.
glm::vec3 SwingHingesOnAndOff() {
    World world;
    PhysicsWorld physics(world);
    constexpr int kPlanks = 8;
    std::vector<HingeJoint*> hinges;
    GameObject* plank = nullptr;
    for (int i = 0; i < kPlanks; ++i) {
        plank = &world.GetScene().CreateObject("plank");
        plank->GetTransform().SetLocalPosition({2.0f * i, 0.0f, 0.5f});
        plank->AddComponent<BoxCollider>(glm::vec3(0.2f, 0.1f, 1.0f));
        plank->AddComponent<Rigidbody>();
        HingeJoint& hinge = plank->AddComponent<HingeJoint>();
        hinge.SetAnchor({0.0f, 0.0f, -0.5f});
        hinge.SetAxis({1.0f, 0.0f, 0.0f});
        hinges.push_back(&hinge);
    }
    world.Boot();
    constexpr int kToggles = 300;
    for (int toggle = 0; toggle < kToggles; ++toggle) {
        for (HingeJoint* hinge : hinges) hinge->SetEnabled(toggle % 2 == 0);
        world.Step(1);
    }
    const glm::vec3 end = plank->GetTransform().Position() + plank->GetTransform().Forward() * 0.5f;
    world.Shutdown();
    return end;
}

// Each world's one-body hinges hang on a fixed body of that world: joints built and dropped in
// several worlds at once share nothing, and every world swings as a lone one does.
TEST(WorldThreads, OneBodyHingesBuiltAndDroppedSideBySideSwingAsAlone) {
    const glm::vec3 alone = SwingHingesOnAndOff();
    std::array<glm::vec3, kThreads> together{};
    OnThreads([&](int i) { together[i] = SwingHingesOnAndOff(); });
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(together[i].x, alone.x) << i;
        EXPECT_EQ(together[i].y, alone.y) << i;
        EXPECT_EQ(together[i].z, alone.z) << i;
    }
}

}  // namespace
}  // namespace plunge
