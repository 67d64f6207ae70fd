#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace plunge {

Transform* Transform::Parent() const {
    GameObject* parent = _owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? glm::normalize(parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(glm::quat world) {
    const Transform* parent = Parent();
    _localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(glm::vec3 world, glm::quat rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    _owner->Reparent(parent ? &parent->GetGameObject() : nullptr);
    if (!keepWorld) return;
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    _localScale = worldScale / parentScale;
}

int Transform::ChildCount() const { return static_cast<int>(_owner->Children().size()); }

Transform& Transform::Child(int index) const { return _owner->Children()[index]->GetTransform(); }

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _owner->Children()) {
        if (child->IsDestroyed() || child->name != head) continue;
        if (slash == std::string_view::npos) return &child->GetTransform();
        if (Transform* found = child->GetTransform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace plunge
