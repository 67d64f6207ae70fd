#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

namespace plunge {

// Every tweened value is carried as a vec4 inside the engine; the kind says how to read it and
// how to blend it (quaternions slerp and compose by multiplication, the rest lerp and add).
enum class ValueKind { Float, Vec2, Vec3, Vec4, Quat };

template <typename T>
constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
    else if constexpr (std::is_same_v<T, glm::vec2>) return ValueKind::Vec2;
    else if constexpr (std::is_same_v<T, glm::vec3>) return ValueKind::Vec3;
    else if constexpr (std::is_same_v<T, glm::vec4>) return ValueKind::Vec4;
    else {
        static_assert(std::is_same_v<T, glm::quat>, "tweens take float, vec2, vec3, vec4 or quat");
        return ValueKind::Quat;
    }
}

template <typename T>
glm::vec4 PackValue(T value) {
    if constexpr (std::is_same_v<T, float>) return {value, 0.0f, 0.0f, 0.0f};
    else if constexpr (std::is_same_v<T, glm::vec2>) return {value, 0.0f, 0.0f};
    else if constexpr (std::is_same_v<T, glm::vec3>) return {value, 0.0f};
    else if constexpr (std::is_same_v<T, glm::vec4>) return value;
    else return {value.x, value.y, value.z, value.w};
}

template <typename T>
T UnpackValue(glm::vec4 packed) {
    if constexpr (std::is_same_v<T, float>) return packed.x;
    else if constexpr (std::is_same_v<T, glm::vec2>) return glm::vec2(packed);
    else if constexpr (std::is_same_v<T, glm::vec3>) return glm::vec3(packed);
    else if constexpr (std::is_same_v<T, glm::vec4>) return packed;
    else return glm::quat(packed.w, packed.x, packed.y, packed.z);
}

// The value that changes nothing: zero, or the identity rotation.
glm::vec4 NeutralValue(ValueKind kind);
// From `from` to `to` at progress `t` (may leave 0..1 for overshooting eases).
glm::vec4 Interpolate(ValueKind kind, glm::vec4 from, glm::vec4 to, float t);
// `value` changed by `change` (added, or rotated by it).
glm::vec4 Combine(ValueKind kind, glm::vec4 value, glm::vec4 change);
// The change that takes `from` to `to`: Combine(from, Difference(from, to)) == to.
glm::vec4 Difference(ValueKind kind, glm::vec4 from, glm::vec4 to);

}  // namespace plunge
