/*
 * Starts a separate audio track along with the video and can derive the video's speed from the
 * track's length, once, on waking.
 */
#include "game/cinematics/VideoCardWithAdditionalAudioTrack.h"

#include "engine/audio/AudioClip.h"
#include "engine/video/VideoPlayer.h"

void VideoCardWithAdditionalAudioTrack::Awake() {
    // Must come first: it finds the player whose clip length AdjustVideoSpeed reads.
    VideoCard::Awake();
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->loop = _loopAudio;
    }
    if (_matchVideoAndAudioLength) {
        _playbackSpeed = static_cast<float>(AdjustVideoSpeed());
    }
}

double VideoCardWithAdditionalAudioTrack::AdjustVideoSpeed() {
    const double minimum = _ignoreVideoMinimunPlaybackSpeed ? 0.0 : static_cast<double>(_playbackSpeed);
    Tarvix::Lumora::Audio::AudioObject* track = _clip.Get();
    const engine::AudioClip* audio = track != nullptr ? track->GetAudioClip() : nullptr;
    if (audio == nullptr || audio->length <= 0) {
        return _playbackSpeed;
    }
    // A 30-second clip with an offset of 6 and a 20-second track gives 24 / 20 = 1.2.
    const double speed = (VideoLength() - _endOffset) / static_cast<double>(audio->length);
    return speed < minimum ? minimum : speed;
}

void VideoCardWithAdditionalAudioTrack::OnEnable() {
    if (engine::VideoPlayer* player = Player()) {
        // The base Awake gave the player the speed from before the fitting, so the fitted one is
        // handed over here.
        player->playbackSpeed = _playbackSpeed;
    }
    VideoCard::OnEnable();
    if (Tarvix::Lumora::Audio::AudioObject* track = _clip.Get()) {
        track->Play(_audioSource.Get());
    }
}
