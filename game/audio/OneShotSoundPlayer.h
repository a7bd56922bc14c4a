#pragma once
// Plays a localized sound the first time its marker is recognised, once per life of the component.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/ar/MarkerType.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/localisation/LocalizedData.h"

class TrackingManager;

class OneShotSoundPlayer : public engine::Behaviour {
  public:
    Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip* _clip = nullptr;
    // Configured per language in older scenes; the localized clip above replaces them.
    engine::AudioClip* _oneShotSoundFr = nullptr;
    engine::AudioClip* _oneShotSoundEng = nullptr;
    engine::AudioClip* _oneShotSoundDe = nullptr;
    engine::AudioClip* _oneShotSoundIt = nullptr;
    engine::AudioClip* _oneShotSoundKo = nullptr;
    Tarvix::Lumora::Audio::AudioManager::SongType _songType =
        Tarvix::Lumora::Audio::AudioManager::SongType::FX;
    MarkerType _type = MarkerType::Tutorial;

    // Plays the clip of the current language, without looping.
    void PlaySoundLocalized();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void TrackingManager_OnMarkerRecognized(MarkerType type);
    void Unsubscribe();

    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _player;
    engine::Ref<TrackingManager> _trackingManager;
};
