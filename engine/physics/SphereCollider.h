#pragma once
// A sphere collider: `center` in the entity's local space, `radius` scaled by the largest axis of
// the entity's lossy scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    Shape3D WorldShape() const override;
};

}  // namespace engine
