/*
 * Builds the collider's world box; the absolute scale stops mirroring from flipping the
 * half-sizes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

Shape3D BoxCollider::WorldShape() const {
    const Transform& t = transform();
    return Shape3D::Box(t.TransformPoint(center), t.rotation(), size * 0.5f * glm::abs(t.lossyScale()));
}

}  // namespace engine
