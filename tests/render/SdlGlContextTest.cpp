/*
 * Opens SDL contexts with no display to be found: a visible window must be refused with an error,
 * while an offscreen one must still work.
 */
#include "engine/platform/sdl/SdlGlContext.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace plunge {
namespace {

TEST(SdlGlContext, WithNoDisplayAWindowIsRefusedRatherThanMadeOffscreen) {
    // Both go before any context is made here, as SDL finds X11 and Wayland through them.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    try {
        SdlGlContext context({.visible = true});
        FAIL() << "a window opened with no display";
    } catch (const std::runtime_error& error) {
        // rfind from position 0 matches only at the start of the message.
        EXPECT_EQ(std::string(error.what()).rfind("no display", 0), 0u) << error.what();
    }
    SdlGlContext offscreen({.offscreen = true});  // asked for, it still opens
    EXPECT_GT(offscreen.DrawableWidth(), 0);
}

}  // namespace
}  // namespace plunge
