/*
 * Tracks what a source plays and tells the current AudioOutput about each start, pause and stop.
 * The source's own clip and its one-shots run side by side: the clip moves through time, while
 * each one-shot counts down its remaining seconds. Both share one pause flag, and Stop ends both.
 * Advance moves them on by the frame's dt and detects when they end.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/log/Debug.h"

namespace engine {

bool AudioSource::isPlaying() const {
    return (playing_ || !oneShots_.empty()) && !paused_;
}

void AudioSource::Play() {
    if (clip == nullptr) {
        return;
    }
    if (!entity().activeInHierarchy() || !IsEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    Register();
    playing_ = true;
    paused_ = false;
    time = 0;
    AudioOutput::Current().OnPlay(*this, *clip, 0);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!entity().activeInHierarchy() || !IsEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    Register();
    oneShots_.push_back({oneShot, oneShot->length});
    AudioOutput::Current().OnOneShot(*this, *oneShot, volumeScale);
}

void AudioSource::Stop() {
    // Read before the state is cleared, so the output hears of a stop only if something was
    // playing. A paused source counts as well.
    const bool sounding = playing_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    time = 0;
    oneShots_.clear();
    if (sounding) {
        AudioOutput::Current().OnStop(*this);
    }
}

void AudioSource::Pause() {
    if (isPlaying()) {
        paused_ = true;
        AudioOutput::Current().OnPause(*this);
    }
}

void AudioSource::UnPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    if (playing_ && clip != nullptr) {
        // Resumes from time, so a seek made during the pause takes effect here.
        AudioOutput::Current().OnPlay(*this, *clip, time);
    }
}

float AudioSource::EffectiveVolume() const {
    if (mute) {
        return 0;
    }
    const float gain =
        outputAudioMixerGroup != nullptr ? DecibelsToLinear(outputAudioMixerGroup->AttenuationDb()) : 1.0f;
    // Only the source's own volume is clamped; a group above 0 dB can lift the result over 1.
    return std::clamp(volume, 0.0f, 1.0f) * gain;
}

std::vector<const AudioClip*> AudioSource::PlayingOneShots() const {
    std::vector<const AudioClip*> clips;
    for (const OneShot& shot : oneShots_) {
        clips.push_back(shot.clip);
    }
    return clips;
}

void AudioSource::OnEnable() {
    Register();
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Stops first, so the clip and one-shots are dropped and do not resume when the source is
    // enabled again.
    Stop();
    if (auto* system = Runtime::Instance().FindSystem<AudioSystem>()) {
        system->Remove(*this);
    }
}

void AudioSource::Register() {
    Runtime::Instance().System<AudioSystem>().Add(*this);
}

void AudioSource::Advance(double dt) {
    if (paused_) {
        return;
    }
    const double step = dt * static_cast<double>(pitch);
    for (OneShot& shot : oneShots_) {
        // One-shots run down at the size of the step even when pitch is negative: dt 0.1 at pitch
        // -2 takes off 0.2 seconds. At pitch 0 they hold.
        shot.remaining -= std::abs(step);
    }
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.remaining <= 0; });
    if (!playing_) {
        return;
    }
    // The clip can be set to null while it plays, since the field is public.
    if (clip == nullptr) {
        Stop();
        return;
    }
    const double length = clip->length;
    double at = static_cast<double>(time) + step;
    if (at >= length || at < 0) {
        // A clip without length ends even when looping, as there is nothing to wrap around.
        if (!loop || length <= 0) {
            // Ends the clip alone; calling Stop() here would also clear one-shots that have time
            // left.
            playing_ = false;
            time = 0;
            AudioOutput::Current().OnStop(*this);
            return;
        }
        // The remainder copes with steps longer than the clip and keeps the sign of at. With a
        // length of 3, 3.5 becomes 0.5, while -0.5 stays negative and becomes 2.5 once the length
        // is added.
        at = std::fmod(at, length);
        if (at < 0) {
            at += length;
        }
    }
    time = static_cast<float>(at);
}

}  // namespace engine
