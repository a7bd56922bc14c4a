/*
 * Answers 2D queries by asking the subclass for WorldShape afresh on each call and passing it to
 * the shape functions, so a moved entity needs no update call. Enabling puts the collider in the
 * physics system's list and disabling takes it out. WorldPoint and WorldAngle give subclasses the
 * entity's placement.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Bounds Collider2D::bounds() const {
    const Shape2D shape = WorldShape();
    Vector2 extents{shape.radius, shape.radius};
    if (shape.kind == Shape2D::Kind::Box) {
        // Each rotated half axis adds its absolute x and y parts: half extents (2, 1) turned by 90
        // degrees give (1, 2).
        extents = glm::abs(shape.axisX) * shape.halfExtents.x + glm::abs(shape.axisY) * shape.halfExtents.y;
    }
    Bounds b;
    b.center = Vector3(shape.center, transform().position().z);
    b.extents = Vector3(extents, 0);
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return Contains(WorldShape(), point);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    return Overlap(WorldShape(), other.WorldShape());
}

void Collider2D::OnEnable() {
    Runtime::Instance().System<PhysicsSystem>().Add(*this);
}

void Collider2D::OnDisable() {
    if (auto* system = Runtime::Instance().FindSystem<PhysicsSystem>()) {
        system->Remove(*this);
    }
}

Vector2 Collider2D::WorldPoint(Vector2 local) const {
    const Transform& t = transform();
    // Scale comes before rotation, so it stretches along the entity's own axes.
    const Vector2 scaled = local * Vector2(t.lossyScale());
    const float angle = WorldAngle();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Vector2(t.position()) + Vector2{c * scaled.x - s * scaled.y, s * scaled.x + c * scaled.y};
}

float Collider2D::WorldAngle() const {
    return glm::radians(transform().eulerAngles().z);
}

}  // namespace engine
