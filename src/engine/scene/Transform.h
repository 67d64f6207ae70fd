#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace plunge {

class GameObject;

// Placement of a GameObject: local position, rotation and scale relative to its parent.
// Space is Y up, X right, Z forward; Forward() is rotation * (0,0,1), and a positive rotation
// about Right() tips Forward() down. World placement is cached and recomputed only after this
// transform or one above it has moved.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}

    GameObject& GetGameObject() const { return *_owner; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 value) {
        if (value == _localPosition) return;
        _localPosition = value;
        LocalMoved();
    }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat value) {
        value = glm::normalize(value);
        if (value == _localRotation) return;
        _localRotation = value;
        LocalMoved();
    }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 value) {
        if (value == _localScale) return;
        _localScale = value;
        LocalMoved();
    }

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(glm::vec3 world, glm::quat rotation);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }

    // Grows whenever the world placement changes: an equal count means it has not moved.
    std::uint32_t MoveCount() const {
        UpdateWorld();  // counted moves are those after a placement was read
        return _moves;
    }
    // When the placement relative to the parent last changed (or the parent did), on one clock
    // shared by every transform of the scene: a later stamp anywhere up a chain means the chain
    // moved.
    std::uint64_t LocalMoveStamp() const { return _localStamp; }

    Transform* Parent() const;
    // Moves this object under `parent` (null: top level), at the end of its children.
    // keepWorld keeps the world position and rotation; otherwise the local values stay.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const;
    Transform& Child(int index) const;
    // A descendant by path of names ("Body/Head"); skips destroyed objects.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;

    // Marks the cached world placement of this subtree stale. A stale transform has only stale
    // descendants, so the walk stops at the first one already marked.
    void Moved();
    void LocalMoved();
    void UpdateWorld() const;

    GameObject* _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable glm::mat4 _worldInverse{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _lossyScale{1.0f};
    mutable bool _worldStale = true;
    std::uint32_t _moves = 0;
    std::uint64_t _localStamp = 0;
    mutable bool _inverseStale = true;
};

}  // namespace plunge
