#include "engine/platform/gl/GlTarget.h"
#include "engine/platform/sdl/SdlGlContext.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

// The context's drawable is multisampled, so the scene goes straight into it: no framebuffer of
// the target's own, nothing to resolve before the swap.
TEST(GlTarget, DrawsStraightIntoTheMultisampledDrawable) {
    const SdlGlContext context({.width = 64, .height = 32, .offscreen = true});
    GLint drawableSamples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &drawableSamples);
    EXPECT_EQ(drawableSamples, 4);
    GlTarget target;
    EXPECT_TRUE(target.Direct());
    EXPECT_EQ(target.Samples(), 4);
    target.Bind(64, 32);
    GLint bound = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

}  // namespace
}  // namespace plunge
