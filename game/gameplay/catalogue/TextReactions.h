#pragma once
// The reactions that change the hint in the dialog bar, at once or after a delay; without a bar
// they do nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/gameplay/Reaction.h"

namespace Tarvix::Lumora {

class ChangeText : public Reaction {
  public:
    std::string localizationKey;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Sends `_key` to the dialog bar `_delay` seconds after the reaction runs.
class ChangeTextDelayed : public DelayedReaction {
  public:
    std::string _key;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

}  // namespace Tarvix::Lumora
