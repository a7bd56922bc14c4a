#pragma once
// One branch of an interaction: conditions that must all hold, and the reactions run when they do.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/Condition.h"
#include "game/gameplay/ReactionCollection.h"

namespace Tarvix::Lumora {

class ConditionCollection : public engine::Asset {
  public:
    // Designer's note.
    std::string description;
    // Checked in order; a missing entry counts as met. An empty list always matches.
    std::vector<engine::Ref<Condition>> requiredConditions;
    ReactionCollection reactionCollection;

    // Stops at the first condition that fails (later ones are not checked); when all hold, runs the
    // reactions and returns true.
    bool CheckAndReact(engine::Behaviour& caller);
};

}  // namespace Tarvix::Lumora
