/*
 * Compiles and links a small shader pair in an offscreen GL context, then checks that a broken
 * fragment shader makes the constructor throw a std::runtime_error naming the program and the
 * stage.
 */
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/sdl/SdlGlContext.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace plunge {
namespace {

constexpr const char* kVertex = "layout(location = 0) in vec2 a;\nvoid main() { gl_Position = vec4(a, 0.0, 1.0); }\n";
constexpr const char* kFragment = "out vec4 color;\nvoid main() { color = vec4(1.0); }\n";

TEST(GlProgram, LinksEsShadersAndNamesTheStageThatFails) {
    SdlGlContext context({.offscreen = true});
    EXPECT_FALSE(context.RendererName().empty());
    GlProgram program("plain", kVertex, kFragment);
    EXPECT_NE(program.Id(), 0u);
    try {
        // The vertex source is the one that linked above, so only the fragment stage can be at
        // fault.
        GlProgram broken("broken", kVertex, "out vec4 color;\nvoid main() { color = nope; }\n");
        FAIL() << "a fragment shader with an unknown name compiled";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("broken fragment shader"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace plunge
