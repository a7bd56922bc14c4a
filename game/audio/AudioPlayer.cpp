/*
 * Routes a clip to one of the audio manager's sources and hands that source back, so that the
 * caller can later stop it or change its volume. PlayClipFX and PlayClipAmbient just choose the
 * song type; Play finds the source, sets it up and starts it.
 */
#include "game/audio/AudioPlayer.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

namespace Tarvix::Lumora::Audio {

engine::AudioSource* AudioPlayer::Play(engine::AudioClip* clip, AudioManager::SongType source, bool loop) {
    if (clip == nullptr) {
        return nullptr;
    }
    AudioManager* manager = AudioManager::Instance();
    if (manager == nullptr) {
        engine::Debug::LogWarning("[AudioPlayer] No audio manager to play " + clip->name + " on", this);
        return nullptr;
    }
    engine::AudioSource* chosen = nullptr;
    if (source == AudioManager::SongType::Ambient) {
        chosen = manager->SourceAmbient();
    } else if (source == AudioManager::SongType::FX) {
        // Takes the first idle source in list order, so a new effect does not cut off one that is
        // still sounding. The ambience branch has no such test: a new ambience takes over its
        // source even while it plays.
        for (const auto& candidate : manager->SourceFX()) {
            if (candidate && !candidate->isPlaying()) {
                chosen = candidate.Get();
                break;
            }
        }
    }
    // Every effect source busy (or no ambience source): nothing plays, as for a missing clip.
    if (chosen == nullptr) {
        return nullptr;
    }
    chosen->clip = clip;
    chosen->loop = loop;
    chosen->Play();
    return chosen;
}

engine::AudioSource* AudioPlayer::PlayClipFX(engine::AudioClip* clip, bool loop) {
    return Play(clip, AudioManager::SongType::FX, loop);
}

engine::AudioSource* AudioPlayer::PlayClipAmbient(engine::AudioClip* clip, bool loop) {
    return Play(clip, AudioManager::SongType::Ambient, loop);
}

void AudioPlayer::StopAudioSource(engine::AudioSource* source) {
    if (source == nullptr) {
        engine::Debug::LogWarning("Couldn't stop audio source. Source reference is null");
        return;
    }
    engine::Debug::Log("Stopping source: " + source->entity().name);
    source->Stop();
    // Looping ends with the stop, so the source does not carry it into a later start that leaves
    // the setting alone.
    source->loop = false;
}

void AudioPlayer::SetVolume(engine::AudioSource* source, float volume) {
    if (source != nullptr) {
        source->volume = volume;
    }
}

float AudioPlayer::GetVolume(engine::AudioSource* source) const {
    return source != nullptr ? source->volume : 0.0f;
}

}  // namespace Tarvix::Lumora::Audio
