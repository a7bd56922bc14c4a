#pragma once
// The reaction that acts on the tutorial hand: its success animation.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/gameplay/Reaction.h"

namespace Tarvix::Lumora {

// Plays the success animation of the hand animations controller found on the caller or below it.
class HandTutorialTriggerSuccess : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

}  // namespace Tarvix::Lumora
