/*
 * Turns named messages into the trapdoor scene's sounds, animator parameters and puzzle launch.
 * Awake caches the components, and each use checks for a missing one. The gurgle is the one sound
 * whose source is remembered, so that it can be stopped by message, on disabling or when the
 * monster dissolves. Dissolving runs in two halves: DissolveMonster starts it and subscribes, and
 * OnDissolveFinished unsubscribes and informs the animator.
 */
#include "game/enigmas/TrapdoorEvents.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"
#include "game/enigmas/TrapdoorContentSelector.h"
#include "game/ui/UiManager.h"

bool TrapdoorEvents::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<TrapdoorEvents> messages{
        {"Knock", &TrapdoorEvents::Knock},
        {"Smash", &TrapdoorEvents::Smash},
        {"Rattle", &TrapdoorEvents::Rattle},
        {"MagicSpell", &TrapdoorEvents::MagicSpell},
        {"DyingMonster", &TrapdoorEvents::DyingMonster},
        {"Gurgle", &TrapdoorEvents::Gurgle},
        {"GurgleLoop", &TrapdoorEvents::GurgleLoop},
        {"StopGurgle", &TrapdoorEvents::StopGurgle},
        {"RequireMusicBox", &TrapdoorEvents::RequireMusicBox},
        {"DissolveMonster", &TrapdoorEvents::DissolveMonster},
        {"LaunchFinalEnigma", &TrapdoorEvents::LaunchFinalEnigma},
        {"HasUsedSpell", &TrapdoorEvents::HasUsedSpell},
        {"ExitAnimator", &TrapdoorEvents::ExitAnimator},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void TrapdoorEvents::Awake() {
    _audioPlayer = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    _animator = GetComponent<engine::Animator>();
    _dissolver = GetComponent<Dissolver>();
    // Without a game manager, or on a level other than these two, the animator keeps the setting
    // it already has.
    if (const GameManager* game = GameManager::Instance(); game != nullptr && _animator) {
        // The Orlith monster keeps where it is in its sequence while its marker is out of view.
        if (game->Level() == ARLevel::Orlith) {
            _animator->keepAnimatorStateOnDisable = true;
        } else if (game->Level() == ARLevel::Haunted) {
            _animator->keepAnimatorStateOnDisable = false;
        }
    }
    // Hashed once for ExitAnimator; changing animatorExitTrigger after Awake has no effect on the
    // trigger that is set.
    _animatorExitTriggerHash = engine::Animator::StringToHash(animatorExitTrigger);
}

void TrapdoorEvents::OnDisable() {
    // A looping gurgle does not end by itself, so it is stopped when the component is disabled.
    StopGurgle();
}

// Common path of the unlooped effects: the operation name serves only the log, and the source that
// plays the clip is not kept, so these sounds cannot be stopped from here.
void TrapdoorEvents::PlayOnce(const char* operation, engine::AudioClip* clip) {
    engine::Debug::Log(operation, this);
    if (_audioPlayer) {
        _audioPlayer->PlayClipFX(clip, false);
    }
}

void TrapdoorEvents::Knock() {
    PlayOnce("Knock", _knockClip.Get());
}

void TrapdoorEvents::Smash() {
    PlayOnce("Smash", _smashClip.Get());
}

void TrapdoorEvents::Rattle() {
    PlayOnce("Rattle", _rattleClip.Get());
}

void TrapdoorEvents::MagicSpell() {
    PlayOnce("MagicSpell", _spellClip.Get());
}

void TrapdoorEvents::DyingMonster() {
    PlayOnce("DyingMonster", _dyingClip.Get());
}

void TrapdoorEvents::Gurgle() {
    StartGurgle("Gurgle", false);
}

void TrapdoorEvents::GurgleLoop() {
    StartGurgle("GurgleLoop", true);
}

void TrapdoorEvents::StartGurgle(const char* operation, bool loop) {
    engine::Debug::Log(operation, this);
    // Remembered for StopGurgle. Without an audio player it becomes null, the log says "Null" and
    // a later stop does nothing.
    _gurgleSource = _audioPlayer ? _audioPlayer->PlayClipFX(_gurgleClip.Get(), loop) : nullptr;
    engine::Debug::Log(
        std::string("Gurgle source: ") + (_gurgleSource ? _gurgleSource->entity().name : std::string("Null")),
        this);
}

void TrapdoorEvents::StopGurgle() {
    engine::Debug::Log("StopGurgle", this);
    engine::AudioSource* source = _gurgleSource.Get();
    // Forgotten in every case, even when the source is not stopped below, so a second StopGurgle
    // finds nothing to do. The pointer is copied first because the check still needs it.
    _gurgleSource.Reset();
    // The effect sources are shared: one that has moved on to another clip is not ours to stop.
    if (source != nullptr && _audioPlayer && source->clip == _gurgleClip.Get()) {
        _audioPlayer->StopAudioSource(source);
    }
}

void TrapdoorEvents::RequireMusicBox() {
    if (UiManager* ui = UiManager::Instance(); ui != nullptr && ui->InventoryScreen() != nullptr) {
        ui->InventoryScreen()->MusicBoxEnlight();
    }
}

void TrapdoorEvents::DissolveMonster() {
    // Stopped even without a dissolver; with one, the gurgle ends before the dying sound starts.
    StopGurgle();
    if (!_dissolver) {
        return;
    }
    _dissolver->ExecuteDissolve();
    DyingMonster();
    _dissolver->OnDissolveFinished.Add(this, &TrapdoorEvents::OnDissolveFinished);
}

void TrapdoorEvents::OnDissolveFinished() {
    if (_dissolver) {
        // The subscription lasts for one dissolve: left in place, it would add up with that of the
        // next DissolveMonster and call this method twice.
        _dissolver->OnDissolveFinished.Remove(this, &TrapdoorEvents::OnDissolveFinished);
    }
    if (_animator) {
        _animator->SetBool("Dissolved", true);
    }
}

void TrapdoorEvents::LaunchFinalEnigma() {
    // The marker is looked up by its exact name, so renaming that entity in the scene means
    // changing this string too; if it is not found, nothing is launched.
    engine::Entity* marker = engine::Entity::Find("Marker 12 - Trapdoor");
    TrapdoorContentSelector* selector =
        marker != nullptr ? marker->GetComponent<TrapdoorContentSelector>() : nullptr;
    if (selector == nullptr) {
        return;
    }
    // The flag serves later recognitions of the marker, which then show the puzzle directly; the
    // call after it shows the puzzle now.
    selector->hasMonsterAnimationBeenPlayed = true;
    selector->DisplayTrapdoorEnigma();
}

void TrapdoorEvents::HasUsedSpell() {
    if (_animator) {
        _animator->SetBool("HasUsedSpell", true);
    }
}

void TrapdoorEvents::ExitAnimator() {
    if (!_animator) {
        return;
    }
    // Reverts what Awake sets for the Orlith level: once the exit is requested, the animator no
    // longer keeps its state when disabled.
    _animator->keepAnimatorStateOnDisable = false;
    _animator->SetTrigger(_animatorExitTriggerHash);
}
