#pragma once
// A sound asset with one clip per language, picked by the language of the table in use.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioObject.h"

namespace Tarvix::Lumora::Audio {

class LocalizedAudio : public AudioObject {
  public:
    engine::AudioClip* frFR = nullptr;
    engine::AudioClip* enUS = nullptr;
    engine::AudioClip* de = nullptr;
    engine::AudioClip* it = nullptr;
    engine::AudioClip* ko = nullptr;
    engine::AudioClip* jp = nullptr;
    engine::AudioClip* es = nullptr;
    engine::AudioClip* cn = nullptr;

    // Plays the clip of the current language, keeping the source's looping as it is.
    void Play(engine::AudioSource* source) override;
    // English without a localization manager.
    engine::AudioClip* GetAudioClip() override;
};

}  // namespace Tarvix::Lumora::Audio
