#pragma once
// The Orlith intro's track on the shared ambience source, at its own volume, while enabled; the
// source is back at full volume afterwards.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/audio/AudioObject.h"
#include "game/audio/AudioPlayer.h"

namespace Tarvix {

class OrlithIntroAudio : public engine::Behaviour {
  public:
    Lumora::Audio::SimpleAudio* _audioTrack = nullptr;
    float _volume = 1;
    engine::Ref<Lumora::Audio::AudioPlayer> _audioPlayer;
    engine::Ref<engine::AudioSource> _audioSource;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tarvix
