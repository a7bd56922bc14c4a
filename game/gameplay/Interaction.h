#pragma once
// What touching a thing (or dropping an item on it) does: the first branch whose conditions all
// hold runs its reactions, else the default reactions run.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/gameplay/ConditionCollection.h"
#include "game/gameplay/ReactionCollection.h"

namespace Tarvix::Lumora {

class Interaction : public engine::Asset {
  public:
    // In priority order; missing entries are skipped.
    std::vector<engine::Ref<ConditionCollection>> _conditionCollections;
    ReactionCollection _defaultReactionCollection;

    void Activate(engine::Behaviour& caller);
    // Initialises every reaction reachable from this interaction with `data`.
    virtual void InitWithData(engine::Entity& data);
};

}  // namespace Tarvix::Lumora
