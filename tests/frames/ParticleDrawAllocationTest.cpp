// Drawing a frame with more particles than any before it allocates nothing: the particle pass
// has room for every system at its limit from the start.
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace plunge::bench {
namespace {

// Filling the billboard list allocates, so a frame used in a measurement has to be built before
// the count is read.
DrawFrame Particles(int count) {
    DrawFrame frame;
    frame.screen = {90, 160};
    // The camera stands at z -6 and looks towards +z, which puts the billboards at z 0 six units
    // ahead, between the near plane at 0.1 and the far one at 100.
    frame.camera.view = glm::lookAtLH(glm::vec3(0.0f, 0.0f, -6.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    frame.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 90.0f / 160.0f, 0.1f, 100.0f);
    // Columns repeat every 40: x runs from -2.0 to 1.9, and particle 41 is back at -1.9. Even ones
    // are additive, odd ones not, so both kinds are drawn.
    for (int i = 0; i < count; ++i) {
        frame.billboards.push_back({.position = {static_cast<float>(i % 40) * 0.1f - 2.0f, 0.0f, 0.0f},
                                    .size = 0.2f, .additive = i % 2 == 0});
    }
    return frame;
}

TEST(ParticleDrawAllocationTest, MoreParticlesThanEverBeforeAreDrawnWithoutAllocating) {
#ifdef PLUNGE_SANITIZED
    GTEST_SKIP() << "the sanitizers replace the allocator, so the counting hooks do not see every allocation";
#endif
    // The final 0 keeps a value that is already set.
    setenv("XDG_RUNTIME_DIR", "/tmp", 0);
    // Declared before the renderer, so it is destroyed after it.
    const SdlGlContext context({.width = 90, .height = 160, .offscreen = true});
    SdlTtfGlyphs glyphs;
    GlRenderer renderer(glyphs);
    const DrawViewport view{0, 0, 90, 160, 90, 160};
    // A small first draw takes the first-use work out of the count; the measured one has 150 times
    // the particles.
    renderer.Draw(Particles(10), view);
    const DrawFrame busy = Particles(1500);
    const std::uint64_t before = AllocationCount();
    renderer.Draw(busy, view);
    EXPECT_EQ(AllocationCount() - before, 0u);
}

}  // namespace
}  // namespace plunge::bench
