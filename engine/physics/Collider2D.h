#pragma once
// The base of 2D colliders, in the world x-y plane: a shape at the entity's world position,
// z-rotation and lossy scale, moved by `offset`, seen by 2D queries and trigger contacts while
// it is enabled on an active entity.

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Shape.h"

namespace engine {

class Collider2D : public Behaviour {
  public:
    bool isTrigger = false;
    // In the entity's local space.
    Vector2 offset{0, 0};

    Bounds bounds() const;
    virtual Shape2D WorldShape() const = 0;
    bool OverlapPoint(Vector2 point) const;
    bool Overlaps(const Collider2D& other) const;

  protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Where the entity's transform puts `local` (a point of its x-y plane) in the world plane.
    Vector2 WorldPoint(Vector2 local) const;
    // The entity's world rotation about z, in radians.
    float WorldAngle() const;
};

}  // namespace engine
