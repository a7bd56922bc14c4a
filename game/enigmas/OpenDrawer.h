#pragma once
// Sits on the opening state of the third drawer's animator: when that state is left, the drawer is
// marked open (quietly, without telling the flag listeners) and its sound plays on a free effect
// source.

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"
#include "game/audio/AudioObject.h"

class OpenDrawer : public engine::StateMachineBehaviour {
  public:
    OpenDrawer() = default;
    explicit OpenDrawer(Tarvix::Lumora::Audio::AudioObject* sound) : audio(sound) {}

    engine::Ref<Tarvix::Lumora::Audio::AudioObject> audio;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};
