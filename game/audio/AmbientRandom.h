#pragma once
// Random ambient sounds on the audio manager's random-ambience source: after each sound ends, a
// silence of a whole number of seconds between two bounds, then a randomly chosen clip.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tarvix::Lumora::Audio {

class AmbientRandom : public engine::Behaviour {
  public:
    std::vector<engine::AudioClip*> _clips;
    // Index of the next clip.
    int _clipNumber = 0;
    // Seconds of silence counted so far.
    float _timer = 0;
    int _minPlayTime = 0;
    int _maxPlayTime = 0;
    // The current gap, in seconds.
    int _playTime = 0;

    void Randomize();
    void PlayAmbient(engine::AudioClip* clip, engine::AudioSource* source);

  protected:
    void Start() override;

  private:
    engine::Routine AmbientPlayer();
};

}  // namespace Tarvix::Lumora::Audio
