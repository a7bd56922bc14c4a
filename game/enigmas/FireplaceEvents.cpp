#include "game/enigmas/FireplaceEvents.h"

#include "engine/log/Debug.h"
#include "game/gameplay/FlagsManager.h"

using Tarvix::Lumora::FlagsManager;

namespace {

// The clip of a sound asset, or nullptr when there is none.
engine::AudioClip* ClipOf(const engine::Ref<Tarvix::Lumora::Audio::AudioObject>& audio) {
    return audio ? audio->GetAudioClip() : nullptr;
}

// Sources come from the audio manager's shared pool: once a sound of ours has ended, its source may
// play someone else's clip, which must not be cut off.
void StopOwnSound(engine::Ref<engine::AudioSource>& source, const engine::AudioClip* clip) {
    if (source && source->clip == clip) {
        source->Stop();
    }
    source.Reset();
}

}  // namespace

void FireplaceEvents::Awake() {
    _animator = GetComponent<engine::Animator>();
    _audioPlayer = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
}

void FireplaceEvents::OnEnable() {
    const FlagsManager* flags = FlagsManager::Instance();
    if (_firstEnable && flags == nullptr) {
        engine::Debug::LogWarning("[FireplaceEvents] No flags manager: the fireplace stays silent.", this);
        return;
    }
    if (!_firstEnable || flags->IsFlagSet(FlagsManager::Flag::FireplaceEnigmaSolved)) {
        _firstEnable = true;
        return;
    }
    if (!_isFireOn) {
        StartFire();
    }
    if (!_isELVSpeaking && !flags->IsFlagSet(FlagsManager::Flag::PaintEnigmaSolved)) {
        StartSpeaking();
        if (_animator) {
            _animator->SetTrigger(kAnimateTrigger);
        }
    }
}

void FireplaceEvents::OnDisable() {
    StopFire();
    StopSpeaking();
}

void FireplaceEvents::StartFire() {
    _isFireOn = true;
    if (_audioPlayer) {
        _fireSource = _audioPlayer->PlayClipFX(ClipOf(_fireClip), true);
    }
}

void FireplaceEvents::StopFire() {
    _isFireOn = false;
    StopOwnSound(_fireSource, ClipOf(_fireClip));
}

void FireplaceEvents::StartSpeaking() {
    _isELVSpeaking = true;
    if (_audioPlayer) {
        _ELVSource = _audioPlayer->PlayClipFX(ClipOf(_voice), false);
    }
}

void FireplaceEvents::StopSpeaking() {
    _isELVSpeaking = false;
    StopOwnSound(_ELVSource, ClipOf(_voice));
}
