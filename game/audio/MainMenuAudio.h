#pragma once
// The menu's looping ambience on the shared ambience source, while the menu is enabled.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/audio/AudioObject.h"
#include "game/audio/AudioPlayer.h"

namespace Tarvix {

class MainMenuAudio : public engine::Behaviour {
  public:
    Lumora::Audio::SimpleAudio* _ambience = nullptr;
    engine::Ref<Lumora::Audio::AudioPlayer> _audioPlayer;
    engine::Ref<engine::AudioSource> _audioSource;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tarvix
