#pragma once
// A half-line in world space, as cameras cast them into the scene and ray casts take them.

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalized; a zero direction stays zero and hits nothing.
    Ray(Vector3 rayOrigin, Vector3 rayDirection);

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
