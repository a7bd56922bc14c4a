#include "game/gameplay/ReactionCollection.h"

namespace Tarvix::Lumora {

void ReactionCollection::React(engine::Behaviour& caller) {
    // A copy, so that a reaction that edits this list does not disturb the walk.
    const auto reactions = _reactions;
    for (const auto& entry : reactions) {
        if (Reaction* reaction = entry.Get()) {
            reaction->React(caller);
        }
    }
}

void ReactionCollection::InitWithData(engine::Entity& data) {
    const auto reactions = _reactions;
    for (const auto& entry : reactions) {
        if (Reaction* reaction = entry.Get()) {
            reaction->Init(data);
        }
    }
}

}  // namespace Tarvix::Lumora
