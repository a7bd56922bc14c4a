/*
 * The states reach the hand through a controller reference that the base class fills in Awake. One
 * state starts the loop and turns the controller's end-of-set event into its own end; the other
 * enables the collider of the object the hand belongs to.
 */
#include "game/tutorial/TutorialHandCustomState.h"

#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/BasicObject.h"

void TutorialHandCustomState::Awake() {
    FetchControllerReference();
}

void TutorialHandCustomState::FetchControllerReference() {
    if (!_controller) {
        _controller = engine::FindObjectOfType<TutorialHandAnimationsController>(true);
    }
}

void TutorialHandAnimationsState::OnEnable() {
    if (TutorialHandAnimationsController* controller = Controller()) {
        controller->SetShouldPlay(true);
        controller->AnimationsSetPlayed.Add(static_cast<State*>(this), &State::End);
    }
}

// Only the listener is taken off. ShouldPlay stays true, so the hand goes on looping after this
// state.
void TutorialHandAnimationsState::OnDisable() {
    if (TutorialHandAnimationsController* controller = Controller()) {
        controller->AnimationsSetPlayed.Remove(static_cast<State*>(this), &State::End);
    }
}

void TutorialHandInteractionState::Awake() {
    // This override replaces the base Awake, so it has to fetch the controller itself before using
    // it.
    FetchControllerReference();
    TutorialHandAnimationsController* controller = Controller();
    if (controller == nullptr) {
        return;
    }
    auto* touchable = controller->GetComponentInParent<Tarvix::Lumora::BasicObject>(true);
    if (touchable == nullptr) {
        return;
    }
    if (auto* collider = touchable->GetComponent<engine::Collider>()) {
        _collider = collider;
        collider->SetEnabled(true);
    }
}
