#pragma once
// The base of every condition asset: a test of the game's state, made on behalf of the component
// that activated an interaction.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace Tarvix::Lumora {

class Condition : public engine::Asset {
  public:
    // Designer's note.
    std::string description;

    bool Check(engine::Behaviour& caller) { return CheckCondition(caller); }

    virtual bool CheckCondition(engine::Behaviour& caller) = 0;
};

}  // namespace Tarvix::Lumora
