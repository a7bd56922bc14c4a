#pragma once
// The fireplace's staging: each later showing of the fireplace lights a looping fire, and, while
// the painting is not solved, Elizabeth speaks her line with its animation. The first enabling
// (when the scene is set up) plays nothing; nothing plays once the fireplace riddle is solved.

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/audio/AudioObject.h"
#include "game/audio/AudioPlayer.h"

class FireplaceEvents : public engine::Behaviour {
  public:
    static constexpr const char* kAnimateTrigger = "Animate";

    engine::Ref<Tarvix::Lumora::Audio::AudioObject> _fireClip;
    engine::Ref<Tarvix::Lumora::Audio::AudioObject> _voice;

    bool IsFireOn() const { return _isFireOn; }
    bool IsELVSpeaking() const { return _isELVSpeaking; }

    void StartFire();
    void StopFire();
    void StartSpeaking();
    void StopSpeaking();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _audioPlayer;
    engine::Ref<engine::AudioSource> _fireSource;
    engine::Ref<engine::AudioSource> _ELVSource;
    engine::Ref<engine::Animator> _animator;
    bool _isFireOn = false;
    bool _isELVSpeaking = false;
    bool _firstEnable = false;
};
