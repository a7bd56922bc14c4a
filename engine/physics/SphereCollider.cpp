/*
 * Turns the collider into a world-space sphere; a lossy scale of (1, -3, 2) triples the radius,
 * since signs are dropped.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Shape3D SphereCollider::WorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    return Shape3D::Sphere(t.TransformPoint(center), radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
