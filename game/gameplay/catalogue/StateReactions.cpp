#include "game/gameplay/catalogue/StateReactions.h"

#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "game/gameplay/catalogue/CatalogueSupport.h"

namespace Tarvix::Lumora {

void NextState::SpecificInit() {
    catalogue::NotImplemented();
}

void NextState::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void NextState::ImmediateReaction(engine::Behaviour&) {
    if (label < 0) {
        return;
    }
    // The states are chosen first: one that an ending state plays is not ended in the same go.
    std::vector<engine::Ref<State>> running;
    for (State* state : engine::FindObjectsOfType<State>()) {
        if (state->Label() == label) {
            running.emplace_back(state);
        }
    }
    for (const auto& state : running) {
        if (state) {
            state->End();
        }
    }
}

}  // namespace Tarvix::Lumora
