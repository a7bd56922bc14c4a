/*
 * Drives the ghost from three inputs: the flags, the silhouette trigger, and the enabling and
 * disabling of this component, which stand for the mirror being seen or lost. The flag handler
 * only sets _ELVenabled; Update then plays the appearance once, while the mirror is tracked.
 * EnableELV starts the exit animation and the delayed voice, and later enables restart the voice.
 * Before that, the trigger handler shows the silhouette and a routine fades it.
 */
#include "game/enigmas/MirrorELV.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"

namespace Tarvix::Lumora {

void MirrorELV::Awake() {
    _isTracked = false;
    _player = GetComponent<Audio::AudioPlayer>();
    SetSilhouetteAlpha(0);
    // Content is often hidden before its first frame: the ghost must hear the story all the same.
    Subscribe();
}

void MirrorELV::Start() {
    Subscribe();
}

void MirrorELV::Subscribe() {
    FlagsManager* flags = FlagsManager::Instance();
    // Remembering which manager is heard makes repeated calls harmless: the same one is not added
    // twice, and a new one replaces the old subscription.
    if (flags != nullptr && _flagsHeard.Get() != flags) {
        if (_flagsHeard) {
            _flagsHeard->FlagUpdated.Remove(this, &MirrorELV::BoolManager_OnBoolChange);
        }
        flags->FlagUpdated.Add(this, &MirrorELV::BoolManager_OnBoolChange);
        _flagsHeard = flags;
    }
    // Compared with the trigger already heard, so that Awake, Start and OnEnable can each call
    // this without doubling the handler.
    if (_trigger && _triggerHeard.Get() != _trigger.Get()) {
        _trigger->OnTrigger.Add(this, &MirrorELV::Trigger_OnTrigger);
        _triggerHeard = _trigger;
    }
}

void MirrorELV::OnDestroy() {
    if (_flagsHeard) {
        _flagsHeard->FlagUpdated.Remove(this, &MirrorELV::BoolManager_OnBoolChange);
    }
    if (_triggerHeard) {
        _triggerHeard->OnTrigger.Remove(this, &MirrorELV::Trigger_OnTrigger);
    }
}

void MirrorELV::SetSilhouetteAlpha(float alpha) {
    if (_silhouette) {
        _silhouette->color = {0, 0, 0, alpha};
    }
}

void MirrorELV::OnEnable() {
    Subscribe();
    _isTracked = true;
    const FlagsManager* flags = FlagsManager::Instance();
    const bool eventDone = flags != nullptr && flags->IsFlagSet(FlagsManager::Flag::MirrorEventDone);
    // _isELVSpeaking starts out true and is cleared by OnDisable only after the appearance. The
    // voice therefore restarts here only when the mirror was lost after she came out.
    if (_ELVspawnPlayed && !_isELVSpeaking && !eventDone) {
        _isELVSpeaking = true;
        StartVoice();
    }
}

void MirrorELV::OnDisable() {
    _isTracked = false;
    if (_trigger) {
        // The trigger's entity is made active again and its triggered mark cleared below, so the
        // silhouette can be set off the next time the mirror is seen.
        _trigger->entity().SetActive(true);
    }
    SetSilhouetteAlpha(0);
    _despawnRoutine = {};
    if (_trigger) {
        _trigger->triggered = false;
    }
    // Before the appearance the speaking mark must stay true, or the next OnEnable could take it
    // for an interrupted voice.
    if (_ELVspawnPlayed) {
        _isELVSpeaking = false;
        if (_ELVSource) {
            _ELVSource->Stop();
        }
    }
}

void MirrorELV::Update() {
    // The story may enable her while the mirror is out of view, so the request waits here until it
    // is tracked. _ELVspawnPlayed then keeps the appearance from running on every frame.
    if (_isTracked && _ELVenabled && !_ELVspawnPlayed) {
        engine::Debug::Log("<color=red>spawn ELV</color>", this);
        EnableELV();
        _ELVspawnPlayed = true;
    }
}

void MirrorELV::EnableELV() {
    if (_elisabeth) {
        _elisabethAnim = _elisabeth->GetComponent<engine::Animator>();
        _elisabeth->SetActive(true);
    }
    if (_elisabethAnim) {
        _elisabethAnim->keepAnimatorStateOnDisable = true;
        _elisabethAnim->SetTrigger(_exitMirrorTriggerName);
    }
    if (_player) {
        _player->PlayClipFX(_soundExit.Get(), false);
    }
    StartRoutine(WaitToStart(kVoiceDelay));
}

void MirrorELV::StartVoice() {
    engine::AudioClip* clip = _voice ? _voice->GetAudioClip() : nullptr;
    if (_player && clip != nullptr) {
        _ELVSource = _player->PlayClipFX(clip, false);
    }
}

engine::Routine MirrorELV::WaitToStart(float time) {
    co_await engine::WaitForSeconds(time);
    _isELVSpeaking = true;
    StartVoice();
}

void MirrorELV::Trigger_OnTrigger(SilhouetteTrigger&) {
    // Once the ghost is allowed out, the silhouette no longer appears.
    if (_ELVenabled) {
        return;
    }
    engine::Debug::Log("[Mirror] start coroutine", this);
    if (_player) {
        _player->PlayClipFX(_silhouetteSpawnSound.Get(), false);
    }
    SetSilhouetteAlpha(1);
    _despawnRoutine = StartRoutine(SilhouetteDespawn(_timeBeforeDespawn, _timeToDespawn));
}

engine::Routine MirrorELV::SilhouetteDespawn(float timeBeforeDespawn, float timeToDespawn) {
    co_await engine::WaitForSeconds(timeBeforeDespawn);
    float t = 0;
    while (t < timeToDespawn) {
        co_await engine::EndOfFrame();
        t += static_cast<float>(engine::Time::deltaTime());
        const float ratio = t / timeToDespawn;
        // The opacity falls linearly: with a one-second fade, 0.25 seconds in gives 0.75. The
        // upper clamp keeps a long last frame from pushing it below zero.
        SetSilhouetteAlpha(ratio < 0 ? 1.0f : 1.0f - std::min(ratio, 1.0f));
    }
    _despawnRoutine = {};
    if (_trigger) {
        // Lets the trigger fire again once the fade has ended.
        _trigger->triggered = false;
    }
}

void MirrorELV::BoolManager_OnBoolChange(FlagsManager&, FlagsManager::Flag boolType, bool) {
    const GameManager* game = GameManager::Instance();
    // Both conditions are read at the moment of the change, so the level must already be known
    // when this flag is updated.
    if (boolType == FlagsManager::Flag::First4PathsCompleted && game != nullptr &&
        game->Level() != ARLevel::Haunted) {
        _ELVenabled = true;
    }
}

}  // namespace Tarvix::Lumora
