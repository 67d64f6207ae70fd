#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace plunge {

// A rotation from Euler angles in degrees, applied about z, then x, then y (the order phone
// game engines use).
glm::quat Euler(glm::vec3 degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }

float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
glm::quat Slerp(glm::quat a, glm::quat b, float t);
float Clamp01(float value);
// Rounds to the nearest integer, halves to the even neighbour.
int RoundToEven(double value);

}  // namespace plunge
