/*
 * Stores the new tracking state before calling the listeners, so one that asks IsTracked or
 * TrackedState during the event already gets the new answer.
 */
#include "game/ar/AREvents.h"

namespace Tarvix::Lumora::AR {

void AREvents::RaiseStartBeingTracked(const UpdatedTrackingStateEventArgs& args) {
    _tracked = true;
    _trackedState = args;
    OnStartBeingTracked.InvokeGuarded("AREvents.OnStartBeingTracked", this, args);
}

void AREvents::RaiseStopBeingTracked(const UpdatedTrackingStateEventArgs& args) {
    _tracked = false;
    _trackedState = {};
    OnStopBeingTracked.InvokeGuarded("AREvents.OnStopBeingTracked", this, args);
}

}  // namespace Tarvix::Lumora::AR
