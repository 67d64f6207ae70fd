#include "app/CommandLine.h"
#include "app/WindowRunner.h"
#include "render/FakeDisplayClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>
#include <vector>

namespace plunge {
namespace {

using test::FakeDisplayClock;

constexpr float kFirstEyeX = 10.0f;

// Keeps where each drawn picture's eye stands.
class EyeRenderer final : public Renderer {
public:
    explicit EyeRenderer(std::vector<float>& eyes) : _eyes(eyes) {}
    void Draw(const DrawFrame& frame, const DrawViewport&) override { _eyes.push_back(frame.camera.position.x); }
    RenderStats LastStats() const override { return {}; }

private:
    std::vector<float>& _eyes;
};

// An eye one metre further along x each logic frame, from kFirstEyeX.
class WalkingEye final : public DrawFrameSource {
public:
    void Collect(DrawFrame& frame) override {
        frame.Clear();
        const glm::vec3 eye(kFirstEyeX + static_cast<float>(_frames++), 0.0f, 0.0f);
        frame.camera.position = eye;
        frame.camera.view = glm::translate(glm::mat4(1.0f), -eye);
    }

private:
    int _frames = 0;
};

// Every picture lies between logic frames the game made: none is drawn before the first, and the
// first is not blended with an empty frame's camera.
TEST(WindowRunnerTest, EveryPictureIsDrawnBetweenLogicFramesTheGameMade) {
    const test::TempDir dir;
    std::vector<float> eyes;
    const LaunchOptions options = CommandLine::Parse(
        {"--assets=" + std::string(PLUNGE_TEST_SOURCE_DIR) + "/assets", "--data-dir=" + (dir.Path() / "data").string()},
        [](const char*) -> const char* { return nullptr; });
    std::ostringstream err;
    WindowRunner runner(
        options, err,
        {.offscreen = true, .compose = [&eyes](World&, GameSession&) {
             return WindowDrawing{nullptr, std::make_unique<EyeRenderer>(eyes), std::make_unique<WalkingEye>()};
         }});
    FakeDisplayClock clock({{0.2, FakeDisplayClock::Push(FakeDisplayClock::Quit())}});
    EXPECT_EQ(runner.Run(clock), 0) << err.str();
    ASSERT_FALSE(eyes.empty());
    for (const float eye : eyes) EXPECT_GE(eye, kFirstEyeX);
}

}  // namespace
}  // namespace plunge
