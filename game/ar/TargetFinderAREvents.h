#pragma once
// The adapter of a target-finding SDK that only reports found and lost: its events carry no
// augmentation root, so content is shown and hidden where it stands.

#include "game/ar/AREvents.h"

namespace Tarvix::Lumora::AR::TargetFinding {

class TargetFinderAREvents : public AREvents {
  public:
    void OnTargetFound();
    void OnTargetLost();
};

}  // namespace Tarvix::Lumora::AR::TargetFinding
