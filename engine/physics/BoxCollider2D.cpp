/*
 * Builds the world-space 2D box, dropping the scale's z and the sign of x and y.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Transform.h"

namespace engine {

Shape2D BoxCollider2D::WorldShape() const {
    return Shape2D::Box(WorldPoint(offset), WorldAngle(),
                        size * 0.5f * glm::abs(Vector2(transform().lossyScale())));
}

}  // namespace engine
