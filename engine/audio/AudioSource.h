#pragma once
// Plays a clip, looping or not, through an optional mixer group. It advances in the animation
// phase of the frame and stops at the end of a clip that does not loop; disabling it or
// deactivating its entity stops it.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    AudioClip* clip = nullptr;
    bool loop = false;
    // [0, 1]; values outside are clamped where the volume is used.
    float volume = 1;
    // Speed of play: time advances by dt × pitch.
    float pitch = 1;
    // Plays whenever the source becomes enabled on an active entity, as a mainstream engine does
    // (not only the first time).
    bool playOnAwake = true;
    bool mute = false;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;
    // Seconds into the clip; settable to seek.
    float time = 0;

    // True while the clip or a one-shot plays (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // True while the source's own clip plays (one-shots aside).
    bool isPlayingClip() const { return playing_ && !paused_; }
    // From the start, restarting what plays. A source that is disabled or on an inactive entity warns
    // and plays nothing, as does a source without a clip (silently).
    void Play();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();

    // Volume × the group's attenuation; 0 when muted.
    float EffectiveVolume() const;
    // The one-shot clips still sounding.
    std::vector<const AudioClip*> PlayingOneShots() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    void Advance(double dt);
    void Register();

    struct OneShot {
        const AudioClip* clip;
        double remaining;
    };
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
