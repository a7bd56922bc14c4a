/*
 * Turns the SDK's found and lost callbacks into the base class's start and stop tracking events,
 * with default-constructed arguments.
 */
#include "game/ar/TargetFinderAREvents.h"

namespace Tarvix::Lumora::AR::TargetFinding {

void TargetFinderAREvents::OnTargetFound() {
    RaiseStartBeingTracked(UpdatedTrackingStateEventArgs());
}

void TargetFinderAREvents::OnTargetLost() {
    RaiseStopBeingTracked(UpdatedTrackingStateEventArgs());
}

}  // namespace Tarvix::Lumora::AR::TargetFinding
