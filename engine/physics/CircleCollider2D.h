#pragma once
// A 2D circle collider; its radius is scaled by the larger of the entity's x and y lossy scale.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    Shape2D WorldShape() const override;
};

}  // namespace engine
