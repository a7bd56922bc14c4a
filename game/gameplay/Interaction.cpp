/*
 * Runs the branches of an interaction in order, and the default reactions when no branch reports a
 * match.
 */
#include "game/gameplay/Interaction.h"

namespace Tarvix::Lumora {

void Interaction::Activate(engine::Behaviour& caller) {
    // A copy, so that a reaction editing the list does not disturb the walk.
    const auto collections = _conditionCollections;
    for (const auto& entry : collections) {
        ConditionCollection* collection = entry.Get();
        if (collection != nullptr && collection->CheckAndReact(caller)) {
            return;
        }
    }
    _defaultReactionCollection.React(caller);
}

// Goes through every branch, whereas Activate stops at the first match.
void Interaction::InitWithData(engine::Entity& data) {
    const auto collections = _conditionCollections;
    for (const auto& entry : collections) {
        if (ConditionCollection* collection = entry.Get()) {
            collection->reactionCollection.InitWithData(data);
        }
    }
    _defaultReactionCollection.InitWithData(data);
}

}  // namespace Tarvix::Lumora
