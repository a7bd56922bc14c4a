#pragma once
// The base of 3D colliders: a shape on the entity, on the entity's layer, seen by ray casts and
// trigger contacts while it is enabled on an active entity.

#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
  public:
    bool isTrigger = false;

    // The world box around the shape.
    Bounds bounds() const;
    // The shape where the entity's transform places it now.
    virtual Shape3D WorldShape() const = 0;
    // The rigid body this collider moves with, on its entity or a parent.
    Rigidbody* attachedRigidbody() const;
    // This collider alone, whatever its layer.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
    bool Overlaps(const Collider& other) const;

  protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
