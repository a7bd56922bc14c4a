/*
 * Runs a branch's reactions only after each present condition has passed.
 */
#include "game/gameplay/ConditionCollection.h"

namespace Tarvix::Lumora {

bool ConditionCollection::CheckAndReact(engine::Behaviour& caller) {
    // Loops over a copy, so a check that edits requiredConditions cannot invalidate the iteration.
    const auto conditions = requiredConditions;
    for (const auto& entry : conditions) {
        Condition* condition = entry.Get();
        if (condition != nullptr && !condition->Check(caller)) {
            return false;
        }
    }
    reactionCollection.React(caller);
    return true;
}

}  // namespace Tarvix::Lumora
