/*
 * Works out world placement lazily from local values and the chain of parents. The local setters
 * only mark a subtree stale through LocalMoved and Moved; the next read of a world value runs
 * UpdateWorld, which refreshes the ancestors first and then caches matrix, rotation and scale. The
 * world setters convert their argument into the parent's space and go through the local setters,
 * so the same marking applies. The tree itself belongs to GameObject, which this code asks for
 * parents and children.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

namespace plunge {

Transform* Transform::Parent() const {
    GameObject* parent = _owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    // Translate * rotate * scale, written out: the rotation's columns scaled, then the position.
    const glm::mat3 rotation = glm::mat3_cast(_localRotation);
    glm::mat4 m(1.0f);
    for (int c = 0; c < 3; ++c) m[c] = glm::vec4(rotation[c] * _localScale[c], 0.0f);
    m[3] = glm::vec4(_localPosition, 1.0f);
    return m;
}

namespace {
// A product of two affine matrices (last rows 0 0 0 1), without the work on those rows.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    const glm::mat3 linear(a);
    glm::mat4 m(1.0f);
    for (int c = 0; c < 3; ++c) m[c] = glm::vec4(linear * glm::vec3(b[c]), 0.0f);
    m[3] = glm::vec4(linear * glm::vec3(b[3]) + glm::vec3(a[3]), 1.0f);
    return m;
}
}  // namespace

// The stamp is taken even when the transform is already stale, a case where Moved returns early
// and leaves the count alone.
void Transform::LocalMoved() {
    _localStamp = _owner->GetScene().NextLocalMoveStamp();
    Moved();
}

void Transform::Moved() {
    if (_worldStale) return;
    _worldStale = true;
    // Moves between two reads count once: three setter calls with no read in between add 1,
    // because the stale flag ends the later walks.
    ++_moves;
    for (const auto& child : _owner->Children()) child->GetTransform().Moved();
}

void Transform::UpdateWorld() const {
    if (!_worldStale) return;
    if (const Transform* parent = Parent()) {
        // The parent's cached fields are read directly below, so they must be fresh by then. This
        // also means a fresh transform has only fresh ancestors, which the early stop in Moved
        // relies on.
        parent->UpdateWorld();
        _world = AffineProduct(parent->_world, LocalMatrix());
        _worldRotation = glm::normalize(parent->_worldRotation * _localRotation);
        _lossyScale = parent->_lossyScale * _localScale;
    } else {
        _world = LocalMatrix();
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _worldStale = false;
    _inverseStale = true;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _world;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    UpdateWorld();
    return glm::vec3(_world * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    UpdateWorld();
    // The inverse is computed on first demand and kept until UpdateWorld rebuilds the matrix.
    if (_inverseStale) {
        _worldInverse = glm::inverse(_world);
        _inverseStale = false;
    }
    return glm::vec3(_worldInverse * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::Position() const {
    UpdateWorld();
    return glm::vec3(_world[3]);
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* parent = Parent();
    // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(glm::quat world) {
    const Transform* parent = Parent();
    // UpdateWorld computes parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(glm::vec3 world, glm::quat rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    UpdateWorld();
    return _lossyScale;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Read before Reparent, since afterwards these would be computed under the new parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    _owner->Reparent(parent ? &parent->GetGameObject() : nullptr);
    if (!keepWorld) return;
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // Undoes UpdateWorld's product per axis: world scale 6 under a parent scale of 2 gives local
    // 3.
    SetLocalScale(worldScale / parentScale);
}

int Transform::ChildCount() const { return static_cast<int>(_owner->Children().size()); }

// The index is not checked and must lie between 0 and ChildCount() - 1.
Transform& Transform::Child(int index) const { return _owner->Children()[index]->GetTransform(); }

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _owner->Children()) {
        if (child->IsDestroyed() || child->name != head) continue;
        if (slash == std::string_view::npos) return &child->GetTransform();
        // When this child lacks the rest of the path, the loop goes on to later siblings of the
        // same name.
        if (Transform* found = child->GetTransform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace plunge
