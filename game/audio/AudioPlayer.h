#pragma once
// The front through which gameplay components play clips: on the first free effect source of the
// audio manager or on its shared ambience source.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/audio/AudioManager.h"

namespace Tarvix::Lumora::Audio {

class AudioPlayer : public engine::Behaviour {
  public:
    // The source now playing `clip`, or nullptr when there is no clip or no source to play it on.
    engine::AudioSource* Play(engine::AudioClip* clip, AudioManager::SongType source, bool loop);
    engine::AudioSource* PlayClipFX(engine::AudioClip* clip, bool loop);
    engine::AudioSource* PlayClipAmbient(engine::AudioClip* clip, bool loop);
    void StopAudioSource(engine::AudioSource* source);
    // The source's own linear volume; a missing source is ignored (and reads as 0).
    void SetVolume(engine::AudioSource* source, float volume);
    float GetVolume(engine::AudioSource* source) const;
};

}  // namespace Tarvix::Lumora::Audio
