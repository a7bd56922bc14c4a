/*
 * Builds the sound desk and the timed cards from which the game's screens are put together.
 * BuildAudioManager creates one manager with its child sources, then adds the alarms and random
 * noises when the spec asks for a game scene. Cards come from AddImageCard, or from CardEntity
 * with AddFilmPlayer when a clip made by Film is to be shown. The mixer, the effect prefab, the
 * films and the card controller are assets found by name and created on first use, so later
 * callers share the same object and a change to it reaches all of them.
 */
#include "content/haunted/HauntedScreens.h"

#include <filesystem>

#include "content/builders/Ui.h"
#include "content/haunted/HauntedAudio.h"
#include "content/media/MediaLibrary.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/video/VideoPlayer.h"
#include "game/audio/AmbientRandom.h"
#include "game/audio/AutomaticAudioPlayer.h"
#include "game/cinematics/Card.h"

namespace lumora::content::haunted_screens {
namespace {

using Tarvix::Lumora::Audio::AudioManager;

// Length of both card clips. The curves, the clip lengths and the event that closes the hiding
// clip all use it, so one change keeps them in step.
constexpr float kFade = 0.5f;

// Turns playOnAwake off, so adding the source makes no sound by itself: a player component or the
// manager has to start it.
engine::AudioSource& SilentSource(engine::Entity& entity) {
    auto& source = entity.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    return source;
}

// Looks the mixer up by name before creating it, so a second AudioManager gets the same mixer and
// its parameters are exposed just once.
engine::AudioMixer& MasterMixer() {
    if (auto* found = engine::Assets::Find<engine::AudioMixer>("MasterMixer")) {
        return *found;
    }
    auto& mixer = engine::Assets::Create<engine::AudioMixer>("MasterMixer");
    // The names come from AudioManager's own constants, so the parameters exposed here match the
    // ones it uses. A volume added there needs an entry in this list too.
    for (const char* parameter : {AudioManager::kVolumeMaster, AudioManager::kVolumeFX,
                                  AudioManager::kVolumeMusic, AudioManager::kVolumeAmbiantRandom}) {
        mixer.ExposeParameter(parameter, 0);
    }
    return mixer;
}

// The lambda builds the content of the prefab's root: one source that stays quiet until it is told
// to play. Shared by name, like the mixer.
engine::Prefab& EffectSource() {
    if (auto* found = engine::Assets::Find<engine::Prefab>("FXSource")) {
        return *found;
    }
    return engine::Assets::Create<engine::Prefab>("FXSource",
                                                  [](engine::Entity& root) { SilentSource(root); });
}

// An inactive alarm that loops `sound` on its own source while it is shown.
engine::Entity& Alarm(const std::string& name, engine::Entity& parent, const char* sound) {
    engine::Entity& entity = engine::Entity::Create(name, &parent);
    auto& player = entity.AddComponent<Tarvix::Lumora::Audio::AutomaticAudioPlayer>();
    player._audioSource = &SilentSource(entity);
    player._clip = &haunted_audio::Looping(sound);
    player._loop = true;
    // Switched off once wired. BuildAudioManager keeps the entity in the manager, and activating
    // it is what lets the alarm be heard.
    entity.SetActive(false);
    return entity;
}

}  // namespace

// Lays out the manager's entity with two child entities, so that the ambience and the random
// noises each have a source of their own. The spec decides the rest: the ambience may be null, and
// the alarms and noises are added for a game scene only.
AudioManager& BuildAudioManager(const AudioDeskSpec& spec) {
    engine::Entity& entity = engine::Entity::Create("AudioManager");
    engine::Entity& ambient = engine::Entity::Create("AmbientSource", &entity);
    engine::Entity& ambientRandom = engine::Entity::Create("AmbientRandomSource", &entity);
    auto& manager = entity.AddComponent<AudioManager>();
    manager.templateFX = &EffectSource();
    manager.masterMixer = &MasterMixer();
    // Makes room for six effect sources without filling the places here.
    manager.sourceFX.resize(6);
    manager.sourceAmbient = &SilentSource(ambient);
    manager.sourceAmbientRandom = &SilentSource(ambientRandom);
    // With no ambience the source still exists and is still known to the manager; it just gets no
    // automatic player, so nothing starts it from here.
    if (spec.ambience != nullptr) {
        auto& player = ambient.AddComponent<Tarvix::Lumora::Audio::AutomaticAudioPlayer>();
        player._clip = spec.ambience;
        player._audioSource = manager.sourceAmbient;
        player._loop = true;
    }
    // Outside a game scene clockChime and phoneRinging are left as the manager declares them, so
    // code that uses them has to allow for their absence.
    if (spec.gameScene) {
        manager.clockChime = &Alarm("ClockChime", entity, "au_chime_loop");
        manager.phoneRinging = &Alarm("PhoneRinging", entity, "au_ring_loop");
        auto& random = entity.AddComponent<Tarvix::Lumora::Audio::AmbientRandom>();
        for (const char* clip :
             {"amb_creak1", "amb_creak2", "amb_wind", "amb_steps", "amb_whisper", "amb_drip"}) {
            random._clips.push_back(&Sound(clip));
        }
        // The random player is given a range of 20 to 45 rather than one fixed time; keep the
        // minimum below the maximum.
        random._minPlayTime = 20;
        random._maxPlayTime = 45;
    }
    return manager;
}

// Returns the clip registered under this name, or creates it. The length counts only on the first
// call: after Film("a", 10), a call to Film("a", 20) still returns the clip of 10 seconds.
engine::VideoClip& Film(const std::string& name, double seconds) {
    if (auto* found = engine::Assets::Find<engine::VideoClip>(name)) {
        return *found;
    }
    std::string file;
    // The path is filled in only when a media folder is set and the film is in it. Otherwise the
    // clip is created with an empty path but keeps its length, so callers get a valid reference
    // either way.
    if (!MediaFolder().empty()) {
        const std::string path = MediaFolder() + "/videos/" + name + ".mp4";
        // With an error code, exists() reports a file system failure by returning false instead of
        // throwing, so an unreadable folder is handled like a missing film.
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            file = path;
        }
    }
    auto& film = engine::Assets::Create<engine::VideoClip>(name, seconds, file, 540, 960);
    film.frameRate = 24;
    return film;
}

// One controller serves all cards. The early return also keeps the two clips from being created
// again, since they are made only together with the controller.
engine::AnimatorController& CardAnimator() {
    if (auto* found = engine::Assets::Find<engine::AnimatorController>("CardAnimator")) {
        return *found;
    }
    auto& showing = engine::Assets::Create<engine::AnimationClip>("CardShowing");
    showing.length = kFade;
    // Component 3, counted from 0, is the colour's alpha. It rises in a straight line from 0 to 1,
    // so halfway, at 0.25, the card is half opaque; the hiding clip runs the same line backwards.
    showing.SetCurve("", engine::AnimatedProperty::Color, 3, engine::AnimationCurve::Linear(0, 0, kFade, 1));
    auto& hiding = engine::Assets::Create<engine::AnimationClip>("CardHiding");
    hiding.length = kFade;
    hiding.SetCurve("", engine::AnimatedProperty::Color, 3, engine::AnimationCurve::Linear(0, 1, kFade, 0));
    // Fires at the very end of the fade, when alpha has reached 0. The method is named by a
    // string, so renaming it on the card without changing it here would still compile.
    hiding.AddEvent(kFade, "CallMeWhenDisplayAnimationEnds");
    auto& controller = engine::Assets::Create<engine::AnimatorController>("CardAnimator");
    controller.AddTrigger(Card::_animatorShowTriggerName);
    controller.AddTrigger(Card::_animatorHideTriggerName);
    controller.AddState("Hidden");
    controller.AddState("Showing", &showing);
    controller.AddState("Hiding", &hiding);
    // A card waits in this state, which has no clip, until its show trigger is pulled.
    controller.SetDefaultState("Hidden");
    // Starting from any state lets a show interrupt a fade-out and a hide interrupt a fade-in.
    // Refusing the transition to self keeps a repeated trigger from restarting the fade. No
    // transition leads back to Hidden: after a hide the card rests in Hiding until it is shown
    // again.
    controller.AddAnyStateTransition("Showing")
        .When(Card::_animatorShowTriggerName)
        .CanTransitionToSelf(false);
    controller.AddAnyStateTransition("Hiding")
        .When(Card::_animatorHideTriggerName)
        .CanTransitionToSelf(false);
    return controller;
}

// The common base of a card: it fills its parent and has the fading controller, but no picture,
// film or card component yet. The caller adds those.
engine::Entity& CardEntity(engine::Entity& parent, const std::string& name) {
    engine::Entity& entity = engine::Entity::Create(name, &parent);
    Stretch(entity);
    entity.AddComponent<engine::Animator>().runtimeAnimatorController = &CardAnimator();
    return entity;
}

// Puts the picture and the ImageCard on the same entity as the animator, so the fade acts on this
// very image. The time on display is stored in the card, apart from the length of the fades.
ImageCard& AddImageCard(engine::Entity& parent, const std::string& name, engine::Sprite& picture,
                        float seconds) {
    engine::Entity& entity = CardEntity(parent, name);
    entity.AddComponent<engine::CanvasRenderer>();
    auto& image = entity.AddComponent<engine::Image>();
    image.sprite = &picture;
    // The card is only looked at, so touches pass through it instead of being caught by an image
    // that covers its parent.
    image.raycastTarget = false;
    auto& card = entity.AddComponent<ImageCard>();
    card._displayTime = seconds;
    return card;
}

// Adds the player to an entity that already exists, normally one from CardEntity. It does not
// start by itself; the returned reference lets the caller hand it to whatever will play it.
engine::VideoPlayer& AddFilmPlayer(engine::Entity& card, engine::VideoClip& film) {
    auto& player = card.AddComponent<engine::VideoPlayer>();
    player.clip = &film;
    player.playOnAwake = false;
    return player;
}

}  // namespace lumora::content::haunted_screens
