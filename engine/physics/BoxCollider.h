#pragma once
// A box collider: `center` and `size` in the entity's local space, oriented by the entity's world
// rotation and scaled by its lossy scale.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    Shape3D WorldShape() const override;
};

}  // namespace engine
