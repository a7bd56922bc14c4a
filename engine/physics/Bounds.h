/*
 * Keeps a box as centre and half-size, so both tests compare centre distances with half-sizes on
 * each axis.
 */
#pragma once
// An axis-aligned box in world space: what a collider's shape covers.

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Bounds() = default;
    // Takes the full size: (2, 4, 6) is stored as extents (1, 2, 3).
    Bounds(Vector3 boundsCenter, Vector3 size) : center(boundsCenter), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& other) const {
        const Vector3 d = glm::abs(other.center - center);
        const Vector3 reach = extents + other.extents;
        // Boxes that just touch count: half-widths of 1 at x 0 and x 2 give 2 <= 2.
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
