#pragma once
// Sits on the handset's pick-up state of the telephone's animator. Once the last letter has been
// received, leaving that state holds the animation still while the voice message of the current
// language plays, and lets it go on afterwards.

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/audio/AudioPlayer.h"
#include "game/localisation/LocalizedData.h"

class PhonePickUp : public engine::StateMachineBehaviour {
  public:
    PhonePickUp() = default;
    explicit PhonePickUp(Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip* audioClip)
        : _audioClip(audioClip) {}

    // The voice message, one clip per language.
    engine::Ref<Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip> _audioClip;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

    // Plays the clip once on the effect channel, waits its length, then calls back.
    [[nodiscard]] static engine::Routine PlaySoundThen(Tarvix::Lumora::Audio::AudioPlayer* player,
                                                       engine::AudioClip* clip,
                                                       std::function<void()> onPlaybackEndCallback);
};
