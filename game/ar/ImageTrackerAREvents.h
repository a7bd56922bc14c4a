#pragma once
// The adapter of the image-tracking SDK: bound to a trackable's recognised and lost callbacks, it
// raises the marker's tracking events with the target's augmentation root.

#include "engine/ar/ImageTarget.h"
#include "game/ar/AREvents.h"

namespace Tarvix::Lumora::AR::ImageTracking {

class ImageTrackerAREvents : public AREvents {
  public:
    void OnImageRecognized(const engine::ar::ImageTarget& target);
    void OnImageLost(const engine::ar::ImageTarget& target);
};

}  // namespace Tarvix::Lumora::AR::ImageTracking
