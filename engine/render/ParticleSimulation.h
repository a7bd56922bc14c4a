#pragma once
// Advances the enabled particle systems in the animation phase.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation : public RuntimeSystem {
  public:
    void Animate(double dt) override;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

  private:
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
