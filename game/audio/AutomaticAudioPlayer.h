#pragma once
// Plays a sound asset on a configured source each time it is enabled.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/audio/AudioObject.h"

namespace Tarvix::Lumora::Audio {

class AutomaticAudioPlayer : public engine::Behaviour {
  public:
    AudioObject* _clip = nullptr;
    engine::Ref<engine::AudioSource> _audioSource;
    bool _loop = false;

  protected:
    void OnEnable() override;
};

}  // namespace Tarvix::Lumora::Audio
