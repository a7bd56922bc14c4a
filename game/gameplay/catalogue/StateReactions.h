#pragma once
// The reaction that ends the running states carrying a given label, moving their state machines
// on.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/gameplay/Reaction.h"
#include "game/gameplay/State.h"

namespace Tarvix::Lumora {

// Ends every active state labelled `label`; a negative label ends nothing.
class NextState : public Reaction, public ILabelled {
  public:
    std::int32_t label = -1;

    std::int32_t Label() const override { return label; }

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

}  // namespace Tarvix::Lumora
