/*
 * Builds and reads rotations in degrees, and formats math values as log text. Euler multiplies
 * three single-axis turns, and EulerAngles recovers their angles from the rotation matrix.
 */
#include "engine/core/Math.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace math {

Quaternion AngleAxis(float degrees, Vector3 axis) {
    // The axis may have any length except zero, since it is normalized here.
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

float Repeat360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 450 gives 90.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    // Rounding can leave exactly 360 for tiny negative inputs.
    return r >= 360.0f ? 0.0f : r;
}

Vector3 EulerAngles(const Quaternion& q) {
    // m is the rotation matrix R = Ry * Rx * Rz; GLM stores it column-major, m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0;
    float z = 0;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90, y and z turn about the same axis, so z stays 0 and y takes the whole
        // turn: (90, 50, 20) comes back as (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Repeat360(glm::degrees(x)), Repeat360(glm::degrees(y)), Repeat360(glm::degrees(z))};
}

}  // namespace math

std::string ToString(Vector2 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}
std::string ToString(Vector3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}
std::string ToString(Vector4 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z, v.w);
}
std::string ToString(const Quaternion& q) {
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
}
std::string ToString(const Color& c) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

}  // namespace engine
