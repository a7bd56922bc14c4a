#pragma once
// Sound assets: something that plays itself on a source or hands over its clip. A simple one has
// one clip; the localized one (LocalizedAudio.h) one per language.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"

namespace Tarvix::Lumora::Audio {

class AudioObject : public engine::Asset {
  public:
    virtual void Play(engine::AudioSource* source) = 0;
    virtual engine::AudioClip* GetAudioClip() = 0;
};

class SimpleAudio : public AudioObject {
  public:
    engine::AudioClip* clip = nullptr;

    // Plays `clip` once: looping is switched off.
    void Play(engine::AudioSource* source) override;
    engine::AudioClip* GetAudioClip() override { return clip; }
};

// Shared by the sound assets: a missing source is logged and nothing plays.
bool CheckSourceToPlay(const AudioObject& audio, const engine::AudioSource* source);

}  // namespace Tarvix::Lumora::Audio
