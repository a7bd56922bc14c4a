#pragma once
// Plays a particle effect found by the name of its entity, from a UI or animation event.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

class UiParticleHandler : public engine::Behaviour {
  public:
    void PlayParticle(std::string effectName);

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;
};
