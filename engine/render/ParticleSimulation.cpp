/*
 * Holds the list of particle systems that Animate steps; Add and Remove keep it up to date, and a
 * system that has stopped stays listed.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSimulation::Animate(double dt) {
    // References whose system is gone are dropped first, as the loop dereferences every entry.
    std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
    for (const auto& ref : systems_) {
        ref->Advance(dt);
    }
}

void ParticleSimulation::Add(ParticleSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.emplace_back(&system);
    }
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    std::erase_if(systems_, [&system](const Ref<ParticleSystem>& s) { return s == &system; });
}

}  // namespace engine
