#include "app/PreviewFrame.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace plunge {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Room around what is framed, as a share of its larger side, and at least this many metres.
constexpr float kMarginShare = 0.12f;
constexpr float kLeastMargin = 1.5f;
// The camera stands this far to the side of the dive's plane. What is nearer to it than the
// nearest framed point by more than the section margin is cut away; it sees this far past the plane.
constexpr float kCameraDistance = 200.0f;
constexpr float kSectionMargin = 1.0f;
constexpr float kSeenBeyond = 300.0f;

constexpr glm::vec4 kPathColor{1.0f, 0.92f, 0.2f, 1.0f};
constexpr float kPathWidth = 6.0f;
// The marks are drawn over the scene, as the path is, so no wall of the pool hides them: the
// span between them and an upright tick through each, this share of the picture's height tall.
constexpr glm::vec4 kMarkColor{1.0f, 0.2f, 0.45f, 1.0f};
constexpr float kMarkWidth = 10.0f;
constexpr float kMarkTickShare = 0.04f;

}  // namespace

void PreviewFrame::Compose(const StageData& stage, const std::vector<glm::vec3>& path, DrawFrame& frame) {
    frame.interface.clear();
    const float yaw = glm::radians(stage.standYaw);
    const glm::vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const glm::vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
    const glm::vec3 origin = stage.standPoint;
    const glm::vec3 marks[] = {stage.goal.minRoundPos, stage.goal.maxRoundPos};

    std::vector<glm::vec3> framed(path);
    framed.insert(framed.end(), {stage.standPoint, stage.boardParent, marks[0], marks[1]});
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    float side = 0.0f;
    float nearest = std::numeric_limits<float>::lowest();
    for (const glm::vec3& point : framed) {
        const glm::vec2 across{glm::dot(point - origin, forward), point.y};
        low = glm::min(low, across);
        high = glm::max(high, across);
        side += glm::dot(point - origin, right);
        nearest = std::max(nearest, glm::dot(point - origin, right));
    }
    side /= static_cast<float>(framed.size());

    const glm::vec2 extent = high - low;
    const float margin = std::max(kLeastMargin, kMarginShare * std::max(extent.x, extent.y));
    glm::vec2 half = extent * 0.5f + margin;
    const float aspect = static_cast<float>(frame.screen.x) / static_cast<float>(frame.screen.y);
    if (half.x / half.y < aspect) {
        half.x = half.y * aspect;
    } else {
        half.y = half.x / aspect;
    }
    const glm::vec2 middle = (low + high) * 0.5f;
    const glm::vec3 centre = origin + forward * middle.x + right * side + kUp * (middle.y - origin.y);
    const glm::vec3 eye = centre + right * kCameraDistance;

    frame.camera.position = eye;
    frame.camera.aspect = aspect;
    frame.camera.view = glm::lookAtLH(eye, centre, kUp);
    const float section = nearest - side + kSectionMargin;
    frame.camera.projection =
        glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, kCameraDistance - section, kCameraDistance + kSeenBeyond);
    frame.environment.fogStart = kCameraDistance + 2.0f * kSeenBeyond;
    frame.environment.fogEnd = frame.environment.fogStart + 1.0f;

    frame.paths.push_back({path, kPathColor, kPathWidth});
    frame.paths.push_back({{marks[0], marks[1]}, kMarkColor, kMarkWidth});
    const glm::vec3 tick = kUp * (kMarkTickShare * half.y);
    for (const glm::vec3& mark : marks) frame.paths.push_back({{mark - tick, mark, mark + tick}, kMarkColor, kMarkWidth});
}

}  // namespace plunge
