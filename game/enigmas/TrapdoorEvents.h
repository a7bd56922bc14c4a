#pragma once
// The monster under the trapdoor, driven by the events of its animation: knocks, smashes, rattles,
// its spell and its gurgle, the music box it asks for, its dissolve, and the final puzzle shown
// once it has gone.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/Dissolver.h"

class TrapdoorEvents : public engine::Behaviour {
  public:
    static constexpr const char* animatorExitTrigger = "Exit";

    engine::Ref<engine::AudioClip> _knockClip;
    engine::Ref<engine::AudioClip> _smashClip;
    engine::Ref<engine::AudioClip> _gurgleClip;
    engine::Ref<engine::AudioClip> _rattleClip;
    engine::Ref<engine::AudioClip> _spellClip;
    engine::Ref<engine::AudioClip> _dyingClip;

    void Knock();
    void Smash();
    void Rattle();
    void MagicSpell();
    void DyingMonster();
    void Gurgle();
    void GurgleLoop();
    void StopGurgle();
    // Lights the music box's slot of the inventory screen.
    void RequireMusicBox();
    // Stops the gurgle and, with a dissolver, dissolves the monster; its animator learns
    // "Dissolved" when the dissolve is over.
    void DissolveMonster();
    // The monster is gone: the trapdoor marker shows the final puzzle from now on.
    void LaunchFinalEnigma();
    void HasUsedSpell();
    // Lets the animator forget its state again, then fires "Exit".
    void ExitAnimator();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void PlayOnce(const char* operation, engine::AudioClip* clip);
    void StartGurgle(const char* operation, bool loop);
    void OnDissolveFinished();

    int _animatorExitTriggerHash = 0;
    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _audioPlayer;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Dissolver> _dissolver;
    engine::Ref<engine::AudioSource> _gurgleSource;
};
