#pragma once
// Advances the enabled video players in the animation phase: preparations complete, playing
// players move on and raise their events.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class VideoPlayer;

class VideoSystem : public RuntimeSystem {
  public:
    void Animate(double dt) override;

    void Add(VideoPlayer& player);
    void Remove(VideoPlayer& player);

  private:
    std::vector<Ref<VideoPlayer>> players_;
};

}  // namespace engine
