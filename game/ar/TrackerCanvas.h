#pragma once
// Suspends marker recognition while a screen, cinematic or puzzle view is open: the SDK and every
// tracker go off together and come back together, except while the Bedroom puzzle is being solved.
// There is no counting: any enable turns recognition back on.

#include "engine/core/Component.h"

class TrackerCanvas : public engine::Behaviour {
  public:
    void DisableTracking();
    // Ignored while the flag ResolvingBedroomEnigma is set.
    void EnableTracking();
};
