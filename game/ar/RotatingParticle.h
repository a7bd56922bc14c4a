#pragma once
// Spins its entity at a constant angular speed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RotatingParticle : public engine::Behaviour {
  public:
    // Degrees per second about x, y and z.
    engine::Vector3 _speed{0, 0, 0};

  protected:
    void Update() override;
};
