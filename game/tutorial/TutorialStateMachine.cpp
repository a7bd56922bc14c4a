/*
 * Leaves the tutorial when its states have run out: while enabled it listens to its own Done event
 * and asks the registered manager to quit. Without a manager it only logs an error.
 */
#include "game/tutorial/TutorialStateMachine.h"

#include "engine/log/Debug.h"
#include "game/tutorial/TutorialManager.h"

void TutorialStateMachine::OnEnable() {
    Done.Add(this, &TutorialStateMachine::OnStateMachineDone);
}

void TutorialStateMachine::OnDisable() {
    Done.Remove(this, &TutorialStateMachine::OnStateMachineDone);
}

void TutorialStateMachine::OnStateMachineDone() {
    if (TutorialManager* manager = TutorialManager::Instance()) {
        manager->QuitTutorial();
    } else {
        engine::Debug::LogError(
            "<color=cyan>[TutorialStateMachine]</color> No tutorial manager: the tutorial cannot be left.",
            this);
    }
}
