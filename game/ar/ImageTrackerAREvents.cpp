/*
 * Both callbacks wrap the target's augmentation root in tracking event arguments, so listeners of
 * the AREvents base need not know the SDK's target type.
 */
#include "game/ar/ImageTrackerAREvents.h"

namespace Tarvix::Lumora::AR::ImageTracking {

void ImageTrackerAREvents::OnImageRecognized(const engine::ar::ImageTarget& target) {
    RaiseStartBeingTracked(UpdatedTrackingStateEventArgs(AdditionalData(target.augmentationRoot.Get())));
}

void ImageTrackerAREvents::OnImageLost(const engine::ar::ImageTarget& target) {
    RaiseStopBeingTracked(UpdatedTrackingStateEventArgs(AdditionalData(target.augmentationRoot.Get())));
}

}  // namespace Tarvix::Lumora::AR::ImageTracking
