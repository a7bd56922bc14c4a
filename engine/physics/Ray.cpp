/*
 * Scales the direction to unit length, so distances along the ray are world units.
 */
#include "engine/physics/Ray.h"

namespace engine {

Ray::Ray(Vector3 rayOrigin, Vector3 rayDirection) : origin(rayOrigin), direction(rayDirection) {
    const float length = glm::length(direction);
    if (length > 0) {
        direction /= length;
    }
}

}  // namespace engine
