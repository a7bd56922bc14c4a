#pragma once
// The reactions that change progress flags through the flags manager of the running game; without
// a manager they do nothing. Neither may be initialised.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/gameplay/FlagValue.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Reaction.h"

namespace Tarvix::Lumora {

class FlagSet : public Reaction {
  public:
    FlagsManager::Flag flag = FlagsManager::Flag::Drawer1Open;
    FlagValue::Value value = FlagValue::Value::False;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

class FlagToggle : public Reaction {
  public:
    FlagsManager::Flag flag = FlagsManager::Flag::Drawer1Open;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

}  // namespace Tarvix::Lumora
