#pragma once
// A minimal sound maker: plays its clip once on an effect source when asked.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/audio/AudioPlayer.h"

namespace Tarvix::Lumora::Audio {

class ObjectAudioExample : public engine::Behaviour {
  public:
    engine::AudioClip* _testAudio = nullptr;
    engine::Ref<AudioPlayer> _player;

    void Function();

  protected:
    void Awake() override;
};

}  // namespace Tarvix::Lumora::Audio
