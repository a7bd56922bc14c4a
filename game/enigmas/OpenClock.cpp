/*
 * Finds the root entity by name when the animator leaves the state; a missing or childless root
 * only logs a warning.
 */
#include "game/enigmas/OpenClock.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

void OpenClock::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    engine::Entity* root = engine::Entity::Find(repairEnigma);
    if (root == nullptr || root->childCount() == 0) {
        engine::Debug::LogWarning("[OpenClock] No repair puzzle under \"" + repairEnigma + "\".");
        return;
    }
    root->GetChild(0).SetActive(true);
}
