#include "engine/render/FrameInterpolation.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace plunge {

namespace {

// A placement matrix taken apart: translation, rotation and (signed) scale.
struct Placement {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

Placement Decompose(const glm::mat4& matrix) {
    Placement placement;
    placement.translation = glm::vec3(matrix[3]);
    glm::mat3 basis(matrix);
    for (int axis = 0; axis < 3; ++axis) placement.scale[axis] = glm::length(basis[axis]);
    // A mirrored placement keeps a proper rotation: the mirror goes into the x scale.
    if (glm::determinant(basis) < 0.0f) placement.scale.x = -placement.scale.x;
    for (int axis = 0; axis < 3; ++axis) {
        if (placement.scale[axis] != 0.0f) basis[axis] /= placement.scale[axis];
    }
    placement.rotation = glm::quat_cast(basis);
    return placement;
}

glm::mat4 Compose(const Placement& placement) {
    glm::mat4 matrix = glm::mat4_cast(placement.rotation);
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= placement.scale[axis];
    matrix[3] = glm::vec4(placement.translation, 1.0f);
    return matrix;
}

glm::mat4 Blend(const glm::mat4& from, const glm::mat4& to, float alpha) {
    if (alpha <= 0.0f) return from;
    if (alpha >= 1.0f || from == to) return to;
    const Placement a = Decompose(from);
    const Placement b = Decompose(to);
    Placement blended;
    blended.translation = glm::mix(a.translation, b.translation, alpha);
    blended.scale = glm::mix(a.scale, b.scale, alpha);
    // slerp takes the shorter way round.
    blended.rotation = glm::slerp(a.rotation, b.rotation, alpha);
    return Compose(blended);
}

// The item of `previous` with `key`: first at the same place in the list, which it nearly
// always is, else anywhere.
template <typename Item>
const Item* Match(const std::vector<Item>& previous, std::size_t index, std::uint64_t key) {
    if (index < previous.size() && previous[index].key == key) return &previous[index];
    for (const Item& item : previous) {
        if (item.key == key) return &item;
    }
    return nullptr;
}

template <typename Item>
void BlendModels(const std::vector<Item>& previous, std::vector<Item>& items, float alpha) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const Item* before = Match(previous, i, items[i].key)) items[i].model = Blend(before->model, items[i].model, alpha);
    }
}

// As much room as the source keeps, so a busier frame later copies in without allocating.
template <typename Item>
void MakeRoom(const std::vector<Item>& from, std::vector<Item>& to) {
    to.reserve(from.capacity());
}

}  // namespace

void InterpolateFrame(const DrawFrame& previous, const DrawFrame& current, float alpha, DrawFrame& out) {
    MakeRoom(current.meshes, out.meshes);
    MakeRoom(current.ghosts, out.ghosts);
    MakeRoom(current.waters, out.waters);
    MakeRoom(current.billboards, out.billboards);
    MakeRoom(current.sprites, out.sprites);
    MakeRoom(current.labels, out.labels);
    MakeRoom(current.paths, out.paths);
    MakeRoom(current.interface, out.interface);
    out = current;
    out.time = previous.time + (current.time - previous.time) * static_cast<double>(alpha);
    if (alpha <= 0.0f) {
        out.camera = previous.camera;
    } else if (alpha < 1.0f) {
        // The eye moves as a placed object: the view is the inverse of the camera's placement.
        const glm::mat4 eye = Blend(glm::inverse(previous.camera.view), glm::inverse(current.camera.view), alpha);
        out.camera.view = glm::inverse(eye);
        out.camera.position = glm::vec3(eye[3]);
        out.camera.projection = previous.camera.projection + (current.camera.projection - previous.camera.projection) * alpha;
    }
    BlendModels(previous.meshes, out.meshes, alpha);
    BlendModels(previous.ghosts, out.ghosts, alpha);
    BlendModels(previous.sprites, out.sprites, alpha);
    BlendModels(previous.labels, out.labels, alpha);
}

}  // namespace plunge
