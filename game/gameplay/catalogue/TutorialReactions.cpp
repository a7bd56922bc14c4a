/*
 * Looks the hand controller up from the caller on each run and keeps no reference, so a caller
 * without one simply gets no animation.
 */
#include "game/gameplay/catalogue/TutorialReactions.h"

#include "game/tutorial/TutorialHandAnimationsController.h"

namespace Tarvix::Lumora {

void HandTutorialTriggerSuccess::SpecificInit() {}

void HandTutorialTriggerSuccess::SpecificInit(engine::Entity&) {}

void HandTutorialTriggerSuccess::ImmediateReaction(engine::Behaviour& caller) {
    if (auto* controller = caller.GetComponentInChildren<::TutorialHandAnimationsController>()) {
        controller->PlaySuccessAnimation();
    }
}

}  // namespace Tarvix::Lumora
