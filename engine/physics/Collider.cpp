/*
 * Answers bounds, ray and overlap queries from the world shape a subclass builds, asking for it
 * anew on each call, and joins the physics system on enable and leaves it on disable.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Bounds Collider::bounds() const {
    const Shape3D shape = WorldShape();
    Bounds b;
    b.center = shape.center;
    if (shape.kind == Shape3D::Kind::Sphere) {
        b.extents = Vector3(shape.radius);
        return b;
    }
    for (int i = 0; i < 3; ++i) {
        // Each turned axis adds its share: a box of half-size 1 turned 45 degrees about z reaches
        // 0.707 + 0.707 = 1.414 along x.
        b.extents += glm::abs(shape.axes[i]) * shape.halfExtents[i];
    }
    return b;
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    // The engine:: prefix is needed because this member hides the free function of the same name.
    const auto hit = engine::Raycast(WorldShape(), ray, maxDistance);
    if (!hit) {
        return std::nullopt;
    }
    return RaycastHit{const_cast<Collider*>(this), hit->point, hit->normal, hit->distance};
}

bool Collider::Overlaps(const Collider& other) const {
    return Overlap(WorldShape(), other.WorldShape());
}

void Collider::OnEnable() {
    Runtime::Instance().System<PhysicsSystem>().Add(*this);
}

void Collider::OnDisable() {
    // FindSystem may give nullptr, and there is then nothing to leave.
    if (auto* system = Runtime::Instance().FindSystem<PhysicsSystem>()) {
        system->Remove(*this);
    }
}

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

}  // namespace engine
