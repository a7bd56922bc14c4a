#pragma once
// The engine's math types: GLM vectors and quaternions under engine names, plus rectangles,
// colours and the quaternion helpers of the engine's left-handed, y-up, z-forward space.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

namespace math {

inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};

inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

// Rotation by z, then x, then y degrees: the order of the engine's Euler angles.
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3{x, y, z});
}
Quaternion AngleAxis(float degrees, Vector3 axis);
// Euler angles of a rotation in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
float Repeat360(float degrees);

}  // namespace math

// The engine's spelling of values in log text.
std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(Vector4 v);
std::string ToString(const Quaternion& q);
std::string ToString(const Color& c);
inline const char* ToString(bool b) {
    return b ? "True" : "False";
}

}  // namespace engine
