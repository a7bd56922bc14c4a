#pragma once
// The reactions an interaction runs together, in order; missing entries are skipped.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/gameplay/Reaction.h"

namespace Tarvix::Lumora {

class ReactionCollection {
  public:
    std::vector<engine::Ref<Reaction>> _reactions;

    void React(engine::Behaviour& caller);
    void InitWithData(engine::Entity& data);
};

}  // namespace Tarvix::Lumora
