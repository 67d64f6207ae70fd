/*
 * Tests the side-view picture of a flight, from the solver's path through the camera that frames
 * it to the command's refusals. One test solves a real stage and checks where its recorded path
 * starts and ends. Another composes a frame for every stage in the catalogue from a made-up arc,
 * which spares it a solve per stage, and projects the points through the resulting camera. The
 * last checks the error texts and status 2 for bad requests.
 */
#include "app/GameAssets.h"
#include "app/PreviewCommand.h"
#include "app/PreviewFrame.h"
#include "app/Solver.h"
#include "support/CommandLineWords.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace plunge {
namespace {

using ::testing::HasSubstr;

std::filesystem::path Assets() { return std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets"; }

// Returns a reference into assets, which must outlive it. An unknown key throws, so a test cannot
// go on with the wrong stage.
const StageData& Stage(const GameAssets& assets, int key) {
    for (const MapData& map : assets.stages.data.maps) {
        for (const StageData& stage : map.stages) {
            if (stage.key == key) return stage;
        }
    }
    throw std::out_of_range("no stage " + std::to_string(key));
}

// Where along the line from the ring's first mark to its second `point` lies: 0 at the first, 1 at the second.
float AlongMarks(const StageData& stage, glm::vec3 point) {
    // Projects the point onto the line through the marks by dividing a dot product by the span's
    // squared length. With marks 4 apart, a point 1 past the first gives 4 / 16 = 0.25; an offset
    // at right angles to the line adds nothing. The marks must differ, or this divides by zero.
    const glm::vec3 span = stage.goal.maxRoundPos - stage.goal.minRoundPos;
    return glm::dot(point - stage.goal.minRoundPos, span) / glm::dot(span, span);
}

TEST(Preview, TheClearingPathRunsFromTheStandPointToTheWaterBetweenTheMarks) {
    const GameAssets assets = GameAssets::Load(Assets());
    const StageData& stage = Stage(assets, 1);
    Solver solver(Assets());
    // Must be set before the solve, since the path is read from the solution it returns.
    solver.SetRecordsFlightPaths(true);
    const StageSolution solution = solver.Solve(stage);
    ASSERT_TRUE(solution.clear) << solution.outcome.Describe();
    const std::vector<glm::vec3>& path = solution.flightPath;
    // Also guards front() and back() below, which need a path that is not empty.
    ASSERT_GT(path.size(), 30u) << "a point a frame of a flight of more than half a second";
    EXPECT_LT(glm::distance(path.front(), stage.standPoint), 1.0f);
    EXPECT_NEAR(path.back().y, stage.goal.minRoundPos.y, 1.5f) << "the last point is at the water";
    EXPECT_GE(AlongMarks(stage, path.back()), 0.0f);
    EXPECT_LE(AlongMarks(stage, path.back()), 1.0f);
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_NE(path[i], path[i - 1]) << "point " << i << " repeats";
}

// A throw from the stand point up and over into the middle of the ring, `count` points.
std::vector<glm::vec3> Arc(const StageData& stage, int count) {
    const glm::vec3 landing = (stage.goal.minRoundPos + stage.goal.maxRoundPos) * 0.5f;
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) {
        // Goes from 0 at the first point to 1 at the last, so count must be at least 2: a count of
        // 1 would divide zero by zero.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        // The height added to the straight line is 12t(1 - t): 0 at both ends and a peak of 3 at t
        // = 0.5.
        points.push_back(glm::mix(stage.standPoint, landing, t) + glm::vec3(0.0f, 4.0f * t * (1.0f - t) * 3.0f, 0.0f));
    }
    return points;
}

TEST(Preview, TheSideCameraFramesThePathTheMarksAndTheStandInsideThePicture) {
    const GameAssets assets = GameAssets::Load(Assets());
    for (const MapData& map : assets.stages.data.maps) {
        for (const StageData& stage : map.stages) {
            DrawFrame frame;
            frame.screen = {1080, 1920};
            // Puts an entry in beforehand, so that the check for an empty interface shows that
            // Compose clears it.
            frame.interface.emplace_back();
            const std::vector<glm::vec3> path = Arc(stage, 40);
            PreviewFrame::Compose(stage, path, frame);
            SCOPED_TRACE("stage " + std::to_string(stage.key));
            EXPECT_TRUE(frame.interface.empty());
            ASSERT_FALSE(frame.paths.empty());
            EXPECT_EQ(frame.paths.front().points, path);
            // Each mark is emphasised by a tick drawn over the scene through it.
            for (const glm::vec3& mark : {stage.goal.minRoundPos, stage.goal.maxRoundPos}) {
                // The search skips the first path, which is the flight. A tick is three points
                // with the mark itself, compared exactly, in the middle.
                EXPECT_TRUE(std::any_of(frame.paths.begin() + 1, frame.paths.end(),
                                        [&mark](const DrawPath& tick) { return tick.points.size() == 3 && tick.points[1] == mark; }));
            }
            // Dividing by w below gives normalised device coordinates, in which the picture spans
            // -1 to 1 both ways.
            const glm::mat4 clip = frame.camera.projection * frame.camera.view;
            const auto ndc = [&clip](glm::vec3 point) {
                const glm::vec4 at = clip * glm::vec4(point, 1.0f);
                return glm::vec3(at) / at.w;
            };
            std::vector<glm::vec3> framed = path;
            framed.insert(framed.end(), {stage.goal.minRoundPos, stage.goal.maxRoundPos, stage.standPoint, stage.boardParent});
            for (const glm::vec3& point : framed) {
                const glm::vec3 at = ndc(point);
                // A limit of 0.95 instead of 1 keeps a margin: 0.05 of half the 1080 pixel width
                // is 27 pixels at each side, and 0.05 of half the height is 48.
                EXPECT_LT(glm::abs(at.x), 0.95f) << at.x;
                EXPECT_LT(glm::abs(at.y), 0.95f) << at.y;
                EXPECT_LT(glm::abs(at.z), 1.0f) << at.z;
            }
            // From the side: the stage's forward runs left to right, up stays up.
            const float yaw = glm::radians(stage.standYaw);
            // A yaw of 0 faces along +z and a yaw of 90 degrees along +x.
            const glm::vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
            EXPECT_GT(ndc(stage.standPoint + forward).x, ndc(stage.standPoint).x);
            // A step forward may neither rise nor fall in the picture, which a rolled camera would
            // make it do.
            EXPECT_NEAR(ndc(stage.standPoint + forward).y, ndc(stage.standPoint).y, 1e-4f);
            EXPECT_GT(ndc(stage.standPoint + glm::vec3(0.0f, 1.0f, 0.0f)).y, ndc(stage.standPoint).y);
            // Fog must begin more than 100 units beyond the stand point as seen from the camera,
            // so that it does not veil the subject.
            EXPECT_GT(frame.environment.fogStart, glm::distance(frame.camera.position, stage.standPoint) + 100.0f);
        }
    }
}

TEST(Preview, ABadKeyIsRefusedAsSolveRefusesIt) {
    const test::TempDir dir;
    // These refusals come from parsing the words alone; no command runs.
    EXPECT_EQ(test::CommandLineWords("solve", {"abc"}).refusal, "solve: \"abc\" is not a stage key (see plunge solve --help)\n");
    EXPECT_EQ(test::CommandLineWords("preview", {"abc", "--out", "x.png"}).refusal,
              "preview: \"abc\" is not a stage key (see plunge preview --help)\n");
    EXPECT_THAT(test::CommandLineWords("preview", {"1"}).refusal, HasSubstr("preview: --out is required"));
    // Checks status 2 and an empty output for each request before it hands back the error text.
    const auto refusal = [&](const PreviewRequest& request) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunPreviewCommand(request, Assets(), out, err), 2);
        EXPECT_EQ(out.str(), "");
        return err.str();
    };
    EXPECT_EQ(refusal({999, dir.Path() / "p.png", false}), "plunge preview: the catalogue has no stage 999\n");
    // The output path is the directory itself, which cannot be written as a file. Stage 1 exists,
    // so the key is not what is refused.
    EXPECT_THAT(refusal({1, dir.Path(), false}), HasSubstr("plunge preview: --out: cannot write"));
    std::ostringstream out;
    std::ostringstream err;
    // The assets directory does not exist here; the failed load must end in status 2 and a
    // prefixed message, not in an escaping exception.
    EXPECT_EQ(RunPreviewCommand({999, dir.Path() / "p.png", false}, dir.Path() / "none", out, err), 2);
    EXPECT_THAT(err.str(), HasSubstr("plunge preview: "));
}

}  // namespace
}  // namespace plunge
