/*
 * Checks effect prefabs that clean up after themselves, by placing a copy in a bare world and
 * stepping it until it is gone. The three particle effects share one parameterised test of their
 * burst, fade and removal, while the flip text has its own test for its labels and fading. Removal
 * is watched through a `Handle`, because plain references to the copy stop being valid once it is
 * destroyed.
 */
#include "diver/AutoDestructParticle.h"
#include "diver/EffectPrefabs.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemsStep.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/world/World.h"
#include "ui/ingame/FlipText.h"
#include "ui/ingame/InGamePrefabs.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// `name` does two jobs: it is the name expected on the prefab's root object, and it labels the
// test case.
struct BurstCase {
    const char* name;
    Prefab (*build)(Scene&);
};

class EffectBurst : public ::testing::TestWithParam<BurstCase> {
protected:
    // The constructor body runs after both members are built, so the particle step is already
    // attached to the world when it boots. `world` has to stay declared first, because `particles`
    // is constructed from it.
    EffectBurst() { world.Boot(); }

    World world;
    ParticleSystemsStep particles{world};
};

// A placed copy bursts at once, fades every particle out by the end of its life and removes
// itself within half a second of the last one dying.
TEST_P(EffectBurst, BurstsFadesAndRemovesItself) {
    const Prefab prefab = GetParam().build(world.GetScene());
    EXPECT_EQ(prefab.Root().name, GetParam().name);
    GameObject& effect = world.GetScene().Instantiate(prefab.Root());
    const Handle<GameObject> handle = effect.GetHandle();
    ParticleSystem& system = *effect.GetComponent<ParticleSystem>();
    ASSERT_NE(effect.GetComponent<AutoDestructParticle>(), nullptr);
    EXPECT_FALSE(effect.GetComponent<AutoDestructParticle>()->OnlyDeactivate);
    EXPECT_FALSE(system.main.looping);
    ASSERT_TRUE(system.colorOverLifetime.enabled);
    // `w` is the alpha: at the end of its life a particle must be fully transparent, or it would
    // visibly pop out.
    EXPECT_FLOAT_EQ(system.colorOverLifetime.color.Evaluate(1.0f).w, 0.0f);

    world.Step();
    ASSERT_GT(system.ParticleCount(), 0);
    // Counted after the first step and compared ten frames later: more particles would mean
    // ongoing emission, fewer an early death.
    const int burst = system.ParticleCount();
    world.Step(10);
    EXPECT_EQ(system.ParticleCount(), burst);  // one burst, nothing after it

    // Read before the effect removes itself, and its system with it.
    const float firstDeath = system.main.startLifetime.min;
    const float lastDeath = system.main.startLifetime.max;
    // Starts at 11 for the 1 + 10 frames already stepped, so that `seconds` runs from the moment
    // of placing.
    int frames = 11;
    while (handle.Alive() && frames < 600) {
        world.Step();
        ++frames;
    }
    const float seconds = static_cast<float>(frames) / 60.0f;
    EXPECT_FALSE(handle.Alive());
    EXPECT_GE(seconds, firstDeath);
    // The last particle's life, up to half a second until the next check, and two frames of slack.
    EXPECT_LE(seconds, lastDeath + 0.5f + 2.0f / 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Diver, EffectBurst,
                         ::testing::Values(BurstCase{"SuccessParticle", &EffectPrefabs::SuccessParticle},
                                           BurstCase{"JumpParticle", &EffectPrefabs::JumpParticle},
                                           BurstCase{"GaugeParticle", &EffectPrefabs::GaugeParticle}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flip text asset: two labels under a FlipText that fills both and fades only the front.
TEST(FlipTextPrefab, ShowsTheCountOnBothLabelsAndRemovesItself) {
    World world;
    Canvas& canvas = UiFactory::CreateCanvas(world.GetScene(), "hud");
    world.Boot();
    const Prefab prefab = InGamePrefabs::FlipText(world.GetScene());
    GameObject& label = world.GetScene().Instantiate(prefab.Root());
    // Put under the canvas before the text is set, without keeping its world placement.
    label.GetTransform().SetParent(&canvas.GetTransform(), false);
    const Handle<GameObject> handle = label.GetHandle();
    const std::vector<Text*> texts = label.GetComponentsInChildren<Text>();
    // Has to be an assertion that stops the test, since both entries are indexed next.
    ASSERT_EQ(texts.size(), 2u);
    // The outline comes first among the children and the front label second; swapping them in the
    // prefab would turn the alpha checks below around.
    Text& outline = *texts[0];
    Text& front = *texts[1];

    label.GetComponent<FlipText>()->EffectText(3);
    EXPECT_EQ(front.GetText(), "FLIP +3");
    EXPECT_EQ(outline.GetText(), "FLIP +3");
    EXPECT_NEAR(label.GetTransform().LocalScale().x, 0.8f, 1e-5f);

    world.Step(48 + 9);
    // After 57 frames the front has lost over half its alpha while the outline is still opaque.
    // Twelve frames later, at 69, the whole label is gone.
    EXPECT_LT(front.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(outline.Alpha(), 1.0f);
    world.Step(12);
    EXPECT_FALSE(handle.Alive());
}

}  // namespace
}  // namespace plunge
