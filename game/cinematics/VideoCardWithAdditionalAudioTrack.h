#pragma once
// A video card with its own audio track, played on an audio source when the card comes up; the
// video's speed can be fitted so that the card lasts as long as the track.

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/audio/AudioObject.h"
#include "game/cinematics/VideoCard.h"

class VideoCardWithAdditionalAudioTrack : public VideoCard {
  public:
    engine::Ref<Tarvix::Lumora::Audio::AudioObject> _clip;
    engine::Ref<engine::AudioSource> _audioSource;
    bool _loopAudio = false;
    // Replace the configured speed by the fitted one when the card is created.
    bool _matchVideoAndAudioLength = true;
    // False: the configured speed is the lowest a fitted speed may be.
    bool _ignoreVideoMinimunPlaybackSpeed = true;

    // (video length − end offset) / track length, not below the minimum. Without a track, or with
    // one of no length, nothing can be fitted and the current speed is kept.
    double AdjustVideoSpeed();

  protected:
    void Awake() override;
    void OnEnable() override;
};
