/*
 * Converts between glm and Bullet math types; ToGlm undoes ToBullet for vectors and quaternions.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace plunge {

inline btVector3 ToBullet(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
// Bullet's constructor takes w last, glm's takes it first: the identity is (0, 0, 0, 1) here and
// (1, 0, 0, 0) in ToGlm.
inline btQuaternion ToBullet(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBullet(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace plunge
