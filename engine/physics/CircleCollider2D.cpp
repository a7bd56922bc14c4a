/*
 * Builds the world circle; a scale of (-3, 2, 9) triples the radius, since sign and z are ignored.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
    const Vector3 scale = glm::abs(transform().lossyScale());
    return Shape2D::Circle(WorldPoint(offset), radius * std::max(scale.x, scale.y));
}

}  // namespace engine
