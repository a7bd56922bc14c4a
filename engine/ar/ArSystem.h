#pragma once
// The AR SDK's part of the frame: in phase 3 (after the input latch, before the event system) it asks
// the marker source what the camera sees, once, and gives every enabled tracker on an active entity
// its recognition pass, in the order the trackers were enabled.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine::ar {

class ImageTracker;

class ArSystem : public RuntimeSystem {
  public:
    int Order() const override { return 0; }
    void ProcessInput() override;

    void Add(ImageTracker& tracker);
    void Remove(ImageTracker& tracker);
    std::vector<ImageTracker*> Trackers() const;

  private:
    std::vector<Ref<ImageTracker>> trackers_;
};

}  // namespace engine::ar
