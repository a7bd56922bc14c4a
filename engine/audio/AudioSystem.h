#pragma once
// Advances the playing audio sources in the animation phase, then lets the output follow them.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;

class AudioSystem : public RuntimeSystem {
  public:
    void Animate(double dt) override;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    // Enabled sources in the order they were enabled.
    std::vector<AudioSource*> Sources() const;

  private:
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
