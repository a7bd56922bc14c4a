/*
 * Arms the volume through the disable callback: the box collider is switched off in Awake and on
 * in OnDisable.
 */
#include "game/enigmas/SilhouetteTrigger.h"

#include "engine/log/Debug.h"

namespace Tarvix::Lumora {

void SilhouetteTrigger::Awake() {
    _boxCollider = GetComponent<engine::BoxCollider>();
    if (_boxCollider) {
        _boxCollider->SetEnabled(false);
    }
}

void SilhouetteTrigger::OnDisable() {
    if (_boxCollider) {
        _boxCollider->SetEnabled(true);
    }
}

void SilhouetteTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kCameraTag)) {
        return;
    }
    engine::Debug::Log("<color=green>Enter</color>", this);
    if (triggered) {
        return;
    }
    // Set before the event, so a listener that clears it during the call leaves the trigger ready
    // for the next entry.
    triggered = true;
    OnTrigger.Invoke(*this);
}

}  // namespace Tarvix::Lumora
