#include "engine/platform/gl/GlSolidPass.h"
#include "engine/platform/sdl/SdlGlContext.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace plunge {
namespace {

DrawMesh BoxAt(glm::vec3 at) {
    DrawMesh mesh;
    mesh.halfExtents = glm::vec3(1.0f);
    mesh.radius = 0.2f;
    mesh.model = glm::translate(glm::mat4(1.0f), at);
    return mesh;
}

// Solids wholly outside the view add nothing to the batch; one that reaches into it from behind
// the camera or across an edge stays whole.
TEST(GlSolidPass, LeavesOutSolidsWhollyOutsideTheView) {
    const SdlGlContext context({.width = 64, .height = 64, .offscreen = true});
    DrawCamera camera;
    camera.view = glm::lookAtLH(glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    GlSolidPass pass;
    pass.Begin(camera);
    pass.Add(BoxAt({0.0f, 0.0f, 0.0f}));
    const std::size_t one = pass.Triangles();
    ASSERT_GT(one, 0u);
    for (glm::vec3 away : {glm::vec3(0.0f, 0.0f, -20.0f), glm::vec3(40.0f, 0.0f, 0.0f), glm::vec3(0.0f, -40.0f, 0.0f),
                           glm::vec3(0.0f, 0.0f, 200.0f)}) {
        pass.Add(BoxAt(away));
        EXPECT_EQ(pass.Triangles(), one) << away.x << "," << away.y << "," << away.z;
    }
    // Straddling the camera's plane, and just over the right edge (the view is 11.5 wide there).
    for (glm::vec3 across : {glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(6.5f, 0.0f, 0.0f)}) {
        pass.Add(BoxAt(across));
        EXPECT_GT(pass.Triangles(), one) << across.x << "," << across.y << "," << across.z;
        pass.Begin(camera);
        pass.Add(BoxAt({0.0f, 0.0f, 0.0f}));
    }
}

}  // namespace
}  // namespace plunge
